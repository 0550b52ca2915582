// The level timer's display as the limit comes near and passes.
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "round/LevelTimer.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Builds the timer from bare components with no scene. Its time field counts up the seconds used,
// while the text shows what is left of the 150.
class LevelTimerTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Object* object = engine::Object::Create("LevelTimer");
        animator = object->AddComponent<engine::Animator>();
        timer = object->AddComponent<LevelTimer>();
        // The text is attached before the first frame runs, so the timer has it from the start.
        timer->timeText = engine::Object::Create("Time", &object->transform())->AddComponent<engine::Text>();
        Frames(1);
    }
    // The display one frame after the count stood at countedSeconds.
    void ShowAfter(float countedSeconds) {
        timer->time = countedSeconds;
        // Starting keeps the count that was set, and the one frame then adds 1/60 s to it.
        timer->StartTimer();
        Frames(1);
    }

    engine::Animator* animator = nullptr;
    LevelTimer* timer = nullptr;
};

TEST_F(LevelTimerTest, TheTimeLeftTurnsFromGreyToPulsingRedForTheLastFifteenSecondsAndNeverGoesBelowZero) {
    struct Case {
        const char* what;
        float counted;
        const char* shown;
        bool hurry;
    };
    // The text is 150 less the count and one frame: 150 - 100 - 0.017 gives 49.98, and 134.9 gives
    // 15.08, still grey. With 149.995 the frame carries the count past 150, and the text stops at
    // 0.00.
    const Case cases[] = {
        {"well within the limit", 100.0f, "49.98", false},
        {"just over fifteen seconds left", 134.9f, "15.08", false},
        {"inside the last fifteen seconds", 136.0f, "13.98", true},
        {"past the limit: no negative time", 149.995f, "0.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new timer and animator for each case, because a pulse once switched on stays on.
        SetUp();
        ShowAfter(c.counted);
        EXPECT_EQ(timer->timeText->text, c.shown);
        EXPECT_EQ(animator->GetBool("pulse"), c.hurry);
        // Green tells the two colours apart: it is 0 in the red and 0.8 in the grey.
        EXPECT_EQ(timer->timeText->color.g, c.hurry ? 0.0f : 0.8f) << "red or grey";
    }
}

TEST_F(LevelTimerTest, ThePulseStaysOnAndTheCountStopsAtTheLimit) {
    ShowAfter(140.0f);
    ASSERT_TRUE(animator->GetBool("pulse"));
    // About 10 s are left after ShowAfter, so 11 s of frames go past the limit.
    Frames(60 * 11);
    EXPECT_FALSE(timer->enableTimer) << "the limit reached ends the count";
    EXPECT_EQ(timer->timeText->text, "0.00");
    EXPECT_TRUE(animator->GetBool("pulse"));
    // The comparison is exact: once the count has ended, another half second of frames must add
    // nothing at all.
    const float counted = timer->time;
    Frames(30);
    EXPECT_EQ(timer->time, counted);
}

}  // namespace
