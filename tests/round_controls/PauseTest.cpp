// Pause and resume, and slow motion, in the round scene.
#include "RoundControlsFixture.h"
#include "platform/ui/Text.h"
#include "round/SlowMoOnOff.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

using engine::Time;

class PauseTest : public RoundControlsTest {
protected:
    // Looks the caption up again on each call, so it still works after a test has loaded the scene
    // anew.
    static std::string Caption() { return Find("/Canvas/SlowMo/Caption")->GetComponent<engine::Text>()->text; }
    // Dereferences both lookups without a check, so the round must be loaded first.
    static engine::DrivingCamera& Camera() { return *Find("/DriveCamera")->GetComponent<engine::DrivingCamera>(); }
};

TEST_F(PauseTest, PauseHidesTheDrivingControlsAndStopsTheGame) {
    ASSERT_TRUE(Load());
    Seconds(1.0f);
    Click("/Canvas/Pause");
    EXPECT_FALSE(Find("/Canvas/DriveControls")->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double gameTime = Time::time();
    Seconds(2.0f);
    // Exact equality is intended: at time scale 0 each frame adds nothing, although two seconds of
    // real time pass.
    EXPECT_EQ(Time::time(), gameTime) << "game time stands still";
}

// The ad, the controls and the camera change come with the press itself; only the time scale waits
// for the countdown.
TEST_F(PauseTest, ResumeShowsAnAdAndTheControlsAndRunsTheGameAfterThreeRealSeconds) {
    ASSERT_TRUE(Load());
    Seconds(0.5f);
    ASSERT_EQ(Camera().cameraMode, engine::CameraMode::Cinematic) << "the round opens on the cinematic view";
    // These two starting values matter: without them the later checks of third person and of the
    // cleared flag could pass without resume doing anything.
    ASSERT_TRUE(Camera().useOnlyWhenHeld);
    Click("/Canvas/Pause");
    Seconds(1.0f);
    Click("/Canvas/Resume");
    EXPECT_EQ(Lines("[BannerAdsScript] InterstitialWrapper()"), 1);
    EXPECT_TRUE(Find("/Canvas/DriveControls")->activeSelf());
    EXPECT_EQ(Camera().cameraMode, engine::CameraMode::ThirdPerson);
    EXPECT_FALSE(Camera().useOnlyWhenHeld);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still frozen while the countdown shows 3, 2, 1";
    // 2.9 s and then 3.1 s bracket the end of the countdown. It has to run on real time, since
    // game time stands still at scale 0 and would never reach three seconds.
    Seconds(2.9f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, ResumePressedTwiceRunsTwoCountdownsAndTheFirstRestartsTheGame) {
    ASSERT_TRUE(Load());
    Click("/Canvas/Pause");
    Click("/Canvas/Resume");
    Seconds(1.5f);
    Click("/Canvas/Resume");
    // 1.5 + 1.6 = 3.1 s after the first press, but only 1.6 s after the second, so the first
    // countdown is the one that has ended.
    Seconds(1.6f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "three seconds after the first press";
    Click("/Canvas/SlowMo");
    // Slowing the game makes the second countdown visible: it ends about 4.5 s after the first
    // press and overwrites 0.3 with 1. At normal speed its end would change nothing.
    ASSERT_EQ(Time::timeScale(), 0.3f);
    Seconds(1.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the second countdown ends too and sets normal speed";
}

TEST_F(PauseTest, PauseDuringTheResumeCountdownKeepsTheGamePaused) {
    ASSERT_TRUE(Load());
    Click("/Canvas/Pause");
    Click("/Canvas/Resume");
    Seconds(1.0f);
    Click("/Canvas/Resume");
    Seconds(1.0f);
    Click("/Canvas/Pause");
    // The countdowns began at 0 and 1 s and the pause comes at 2 s. They would end at 3 and 4 s,
    // so waiting until 6 s covers both.
    Seconds(4.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "neither countdown starts the game behind the pause";
    EXPECT_FALSE(Find("/Canvas/DriveControls")->activeSelf());
    // The pause must cancel only the pending countdowns; a fresh resume still has to work.
    Click("/Canvas/Resume");
    Seconds(3.1f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The button looks only at the time scale. A game held at 0 counts as slowed, so the press sets 1
// without waiting for the countdown.
TEST_F(PauseTest, SlowMotionDuringTheResumeCountdownRunsTheGameAtOnce) {
    ASSERT_TRUE(Load());
    Click("/Canvas/Pause");
    Click("/Canvas/Resume");
    Seconds(1.0f);
    EXPECT_EQ(Caption(), "SlowMo: ON") << "a paused game is not at normal speed";
    Click("/Canvas/SlowMo");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(Caption(), "SlowMo: OFF");
}

// The rule behind the table: at exactly 1 the button applies SlowedTime, and at any other scale, 0
// and 0.4 included, it goes back to 1.
TEST_F(PauseTest, SlowMotionTogglesBetweenNormalAndSlowedAndTheCaptionFollowsTheTimeScale) {
    struct Case {
        const char* what;
        float before;
        float slowedTime;  // the scene's SlowedTime
        float after;
        const char* caption;
    };
    const Case cases[] = {
        {"normal speed to slow motion", 1.0f, 0.3f, 0.3f, "SlowMo: ON"},
        {"slow motion back to normal", 0.3f, 0.3f, 1.0f, "SlowMo: OFF"},
        {"a crash sequence's slowing goes back to normal", 0.4f, 0.3f, 1.0f, "SlowMo: OFF"},
        {"a pause goes back to normal", 0.0f, 0.3f, 1.0f, "SlowMo: OFF"},
        {"a scene's own slowed time", 1.0f, 0.5f, 0.5f, "SlowMo: ON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        ASSERT_TRUE(Load());
        // Overwrites the loaded component's value, so it has to follow Load.
        Find("/Canvas/SlowMo")->GetComponent<SlowMoOnOff>()->SlowedTime = c.slowedTime;
        Time::SetTimeScale(c.before);
        Frames(1);
        EXPECT_EQ(Caption(), c.before == 1.0f ? "SlowMo: OFF" : "SlowMo: ON") << "the caption before the press";
        Click("/Canvas/SlowMo");
        EXPECT_EQ(Time::timeScale(), c.after);
        // The caption is refreshed by a frame, not by the press.
        Frames(1);
        EXPECT_EQ(Caption(), c.caption);
    }
}

}  // namespace
