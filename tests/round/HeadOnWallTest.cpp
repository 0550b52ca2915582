// The head-on wall test on the game's own scene: the briefing, the rating at
// the end, the hold and release of the car, the start lights and the digits.
#include "HeadOnWallFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CarContainer.h"
#include "round/GameEndPanel.h"
#include "round/HeadOnWallCrashTestGameController.h"

namespace {

using Controller = HeadOnWallCrashTestGameController;

class HeadOnWallTest : public RoundTest {
protected:
    // Needs a loaded scene with a current car, since nothing is checked for null. It looks the car
    // up on each call, so no reference to an earlier scene's car is kept.
    static engine::Rigidbody& CarBody() {
        return *CarContainer::Instance->currCar->GetComponent<engine::Rigidbody>();
    }
};

TEST_F(HeadOnWallTest, TheBriefingShowsTheBestSoFarAsStarsAndAFigure) {
    struct Case {
        const char* what;
        float best;  // < 0: never written
        const char* record;
        int stars;
    };
    // A star stands for each full 70 km/h, up to three: 147.9 becomes 147, and 147 / 70 gives 2.
    // The figure itself is not capped, so 290 is shown in full although 290 / 70 = 4 earns only 3
    // stars.
    const Case cases[] = {
        {"fresh install", -1, "0/210 km/h", 0},
        {"69.9 is truncated to 69", 69.9f, "69/210 km/h", 0},
        {"70 earns a star", 70.0f, "70/210 km/h", 1},
        {"147.9 shows as 147", 147.9f, "147/210 km/h", 2},
        {"290 divides to 4 and is capped", 290.0f, "290/210 km/h", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the fixture does not clean up between them. Each starts
        // from an empty world and empty preferences, or the best of the previous case would show
        // up in this one.
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        // Written before the scene loads, so the briefing finds it. The fresh install case skips
        // this, to test a key that does not exist.
        if (c.best >= 0) engine::PlayerPrefs::SetFloat(Controller::kBestKey, c.best);
        ASSERT_TRUE(LoadHeadOnWall());
        EXPECT_FALSE(Find("/Canvas/Briefing")->activeSelf());
        EXPECT_FALSE(Find("/Canvas/EndPanel")->activeSelf());
        // The briefing is still hidden after the first frame and is up after 1.1 s. The other
        // tests here wait just as long before they go on.
        Seconds(1.1f);
        EXPECT_TRUE(Find("/Canvas/Briefing")->activeSelf());
        EXPECT_EQ(Text("/Canvas/Briefing/Panel/Record"), c.record);
        EXPECT_EQ(FullStars(Controller::Instance->Stars, Controller::Instance->fullStar), c.stars);
        // The end panel has its own row of stars, which must stay empty however many the briefing
        // shows.
        EXPECT_EQ(FullStars(Controller::Instance->EndStars, Controller::Instance->fullStar), 0);
    }
}

TEST_F(HeadOnWallTest, TheEndPanelRatesTheTruncatedImpactSpeed) {
    struct Case {
        float speed;
        int stars;
        const char* verdict;
        const char* result;
    };
    // The speeds sit on both sides of each limit. Truncation comes before rating, so 139.99 counts
    // as 139 and stays "poor", while 140 is "good". Above 210 the verdict and the stars stay at
    // the top, but the figure goes on rising.
    const Case cases[] = {
        {0.0f, 0, "not successfull", "result: 0/210km/h\nbest: 0/210km/h"},
        {69.9f, 0, "not successfull", "result: 69/210km/h\nbest: 69/210km/h"},
        {70.0f, 1, "poor", "result: 70/210km/h\nbest: 70/210km/h"},
        {139.99f, 1, "poor", "result: 139/210km/h\nbest: 139/210km/h"},
        {140.0f, 2, "good", "result: 140/210km/h\nbest: 140/210km/h"},
        {209.9f, 2, "good", "result: 209/210km/h\nbest: 209/210km/h"},
        {210.0f, 3, "excellent", "result: 210/210km/h\nbest: 210/210km/h"},
        {280.0f, 3, "excellent", "result: 280/210km/h\nbest: 280/210km/h"},
        {351.0f, 3, "excellent", "result: 351/210km/h\nbest: 351/210km/h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(LoadHeadOnWall());
        Seconds(1.1f);
        Controller& controller = *Controller::Instance;
        // Sets the result by hand and shows the panel directly, so no car has to be driven at nine
        // exact speeds.
        controller.jumpSpeed = c.speed;
        // Impact is not called in this test, so the best has to be stored here for the "best" line
        // to match.
        engine::PlayerPrefs::SetFloat(Controller::kBestKey, c.speed);
        controller.ShowRoundStat();
        EXPECT_TRUE(Find("/Canvas/EndPanel")->activeSelf());
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Verdict"), c.verdict);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result"), c.result);
        EXPECT_EQ(FullStars(controller.EndStars, controller.fullStar), c.stars);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/CrashSpeed"),
                  "Crash speed: " + std::to_string(static_cast<int>(c.speed)) + "km/h");
        // The preferences were wiped for this case, so 1 means that showing the panel counts the
        // round exactly once.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
    }
}

TEST_F(HeadOnWallTest, AnImpactSlowerThanTheBestKeepsTheBest) {
    engine::PlayerPrefs::SetFloat(Controller::kBestKey, 190.5f);
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.1f);
    Controller& controller = *Controller::Instance;
    // No frame may run between this line and Impact, or the car could replace the speed with its
    // own.
    CarContainer::Instance->GetCurrCarControllerV3()->speed = 147.4f;  // as the car reports it this step
    controller.Impact();
    EXPECT_FLOAT_EQ(controller.jumpSpeed, 147.4f);
    // 147.4 is below the stored 190.5, so the impact must leave the record alone although it sets
    // jumpSpeed.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Controller::kBestKey, 0), 190.5f);
    EXPECT_FALSE(Find("/Canvas/Controls")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/MissionBack")->activeSelf());
    controller.ShowRoundStat();
    // Compares from the line break on, so only the "best" line is tested; 190.5 is shown truncated
    // as 190.
    EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result").substr(Text("/Canvas/EndPanel/Panel/Result").find('\n')),
              "\nbest: 190/210km/h");
}

TEST_F(HeadOnWallTest, StartHoldsTheCarKinematicFor3Point3SecondsOfGameTime) {
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.1f);
    Click("/Canvas/Briefing/Panel/StartButton");
    EXPECT_FALSE(Find("/Canvas/Briefing")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/Dashboard")->activeSelf());
    EXPECT_TRUE(CarBody().isKinematic);
    // The two checks, at 3.2 s and 3.4 s after the click, bracket the release at 3.3 s.
    Seconds(3.2f);
    EXPECT_TRUE(CarBody().isKinematic);
    EXPECT_FALSE(Find("/Canvas/PauseButton")->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(CarBody().isKinematic);
    EXPECT_TRUE(Find("/Canvas/PauseButton")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/RangeSlider")->activeSelf());
}

TEST_F(HeadOnWallTest, SlowMotionStretchesTheHold) {
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.1f);
    Click("/Canvas/Briefing/Panel/StartButton");
    // Set after the click, so the whole hold runs at half speed: 3.3 game seconds take 6.6 real
    // ones. The checks at 6.4 s and 6.8 s lie on either side.
    engine::Time::SetTimeScale(0.5f);
    Seconds(6.4f);  // 3.2 game seconds
    EXPECT_TRUE(CarBody().isKinematic);
    Seconds(0.4f);
    EXPECT_FALSE(CarBody().isKinematic);
}

TEST_F(HeadOnWallTest, TheLampsCountInGameTimeAndTheDigitsInRealTime) {
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.1f);
    auto range = [](const char* lamp) {
        return Find(std::string("/StartLights/Lamps/") + lamp + "/Glow")->GetComponent<engine::Light>()->range;
    };
    // Gives one character per lamp in the order of the list, so "1100" means both reds are lit and
    // "0010" means yellow alone. A lamp counts as lit when the range of its light is exactly 7.
    auto lit = [&]() {
        std::string which;
        for (const char* lamp : {"Red1", "Red2", "Yellow", "Green"}) which += range(lamp) == 7.0f ? "1" : "0";
        return which;
    };
    engine::UIImage* digit = Find("/Canvas/Countdown/Digit")->GetComponent<engine::UIImage>();
    EXPECT_EQ(lit(), "0000");
    EXPECT_FALSE(digit->gameObject().activeSelf());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(0.5f);
    EXPECT_EQ(lit(), "1100");
    EXPECT_EQ(digit->sprite->name(), "digit_3");
    Seconds(1.0f);  // 1.5 s
    EXPECT_EQ(lit(), "1100");
    EXPECT_EQ(digit->sprite->name(), "digit_2");
    // Game time stands at 1.5 s and stays there through the pause, while real time moves on to 3.5
    // s, past the last digit. After the pause the lamps resume where they stopped: yellow is seen
    // at 2.5 game seconds and green at 3.5.
    engine::Time::SetTimeScale(0.0f);  // paused: the lamps stop, the digits go on
    Seconds(2.0f);
    EXPECT_EQ(lit(), "1100");
    EXPECT_FALSE(digit->gameObject().activeSelf());
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(lit(), "0010");
    Seconds(1.0f);
    EXPECT_EQ(lit(), "0001");
    Seconds(2.0f);
    EXPECT_EQ(lit(), "0001");  // green stays lit
}

TEST_F(HeadOnWallTest, TheFirstBodyInTheTriggerIsTheImpact) {
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.1f);
    Click("/Canvas/Briefing/Panel/StartButton");
    // Outlasts the hold of 3.3 s. The body must no longer be kinematic, or it would not respond as
    // a moving car to the velocity set below.
    Seconds(3.5f);
    // Drop the car just before the trigger at speed; it enters, hits the wall and stops.
    CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, 580.0f});
    // Velocity is in metres per second: 120 km/h / 3.6 is about 33.3.
    CarBody().SetVelocity({0, 0, 120.0f / 3.6f});
    Seconds(1.0f);
    const float speed = engine::PlayerPrefs::GetFloat(Controller::kBestKey, 0);
    // The car is free to gain or lose some speed between the drop and the trigger, hence the wide
    // tolerance.
    EXPECT_NEAR(speed, 120.0f, 8.0f);
    EXPECT_FALSE(CarContainer::Instance->GetCurrCarControllerV3()->canControl);
    EXPECT_FALSE(Find("/Canvas/EndPanel")->activeSelf());
    // The dummy's throw slowed the game to 0.4: the 3 game seconds of settling take 7.5 real ones.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    // At most 6.5 real seconds have now passed since the impact, less than the 7.5 that settling
    // takes, so the panel must still be hidden.
    Seconds(5.5f);
    EXPECT_FALSE(Find("/Canvas/EndPanel")->activeSelf());
    Seconds(1.5f);
    EXPECT_TRUE(Find("/Canvas/EndPanel")->activeSelf());
    // The slow motion must end with the panel, or the game would go on at 0.4 behind it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Text("/Canvas/EndPanel/Panel/CrashSpeed"), "Crash speed: " + std::to_string(static_cast<int>(speed)) + "km/h");
}

}  // namespace
