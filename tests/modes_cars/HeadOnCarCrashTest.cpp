// The head-on car crash test on the game's own scene: the oncoming car of the
// player's model, the briefing, the countdown, the pre-crash step 35 m before
// the collision, the slow motion and the results ten real seconds later.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "modes/HeadOnCarCrash/BotCarContainer.h"
#include "modes/HeadOnCarCrash/HeadOnCarCrashTestGameController.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

using Controller = HeadOnCarCrashTestGameController;

// Checks the head-on round in two ways: tables of speeds put straight into the prefs or the
// controller, and whole rounds played from the start button through UntilPreCrash to the end
// panel. The helpers reach the cars and the round through static instances, so Load has to succeed
// before they are used. Tests also read what the round leaves in the prefs, the log, the analytics
// events and the time scale. The tables reset the world and the prefs for each row, so no row sees
// the best speed or the round count of the row before.
class HeadOnCarCrashTest : public RoundTest {
protected:
    static bool Load(const std::string& carName = "sedan") { return LoadGameScene("HeadOnCarCrashTest", carName); }
    // This and the two helpers below dereference the current car without a check, so call them
    // only once a scene with both cars is loaded.
    static engine::Object& PlayerCar() { return *CarContainer::Instance->currCar; }
    static engine::Object& BotCar() { return *BotCarContainer::Instance->currCar; }
    static engine::AIDriver& BotDriver() { return *BotCar().GetComponent<engine::AIDriver>(); }
    // Metres between the cars as physics has them (the transforms show a blended pose between frames).
    static float Distance() {
        return glm::distance(PlayerCar().GetComponent<engine::Rigidbody>()->worldCenterOfMass(),
                             BotCar().GetComponent<engine::Rigidbody>()->worldCenterOfMass());
    }
    // Compares the whole event name; an event that merely begins with the text does not count.
    static bool Recorded(const std::string& event) {
        const auto& events = engine::Analytics::events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }
    // Runs frames until the pre-crash step has run; false if it never came.
    static bool UntilPreCrash(float realSeconds) {
        // The time limit becomes a number of frames, and the loop ends early once the flag is set.
        // If the flag is already set on entry, no frame runs and none of the distance checks below
        // are made.
        for (int i = 0; i < realSeconds / kFrame && !Controller::Instance->preCrashCalled; ++i) {
            const float before = Distance();
            Frames(1);
            const bool called = Controller::Instance->preCrashCalled;
            // The first frame closer than 35 m runs it, and only that one.
            EXPECT_EQ(called, Distance() < 35.0f) << "at " << Distance() << " m";
            // The distance before this frame must still have been 35 m or more. A step from 35.4 m
            // to 34.9 m passes; a call that comes a frame late, from 34.8 m, fails.
            if (called) {
                EXPECT_GE(before, 35.0f);
            }
        }
        return Controller::Instance->preCrashCalled;
    }
};

TEST_F(HeadOnCarCrashTest, EveryModelMeetsAnOncomingCarOfItsOwnModel) {
    for (const char* model : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        SCOPED_TRACE(model);
        // Clears the previous model's scene, so the cars found below belong to this load.
        engine::World::Get().Reset();
        ASSERT_TRUE(Load(model));
        Frames(1);
        ASSERT_TRUE(BotCarContainer::Instance->currCar);
        EXPECT_EQ(BotCar().name, model);
        EXPECT_TRUE(BotCar().activeSelf());
        // The oncoming car already has the player as its target but must not drive yet; its driver
        // is switched on when the countdown ends.
        EXPECT_FALSE(BotDriver().enabled());
        EXPECT_EQ(BotDriver().target.get(), &PlayerCar());
        // The container holds a car for each model, and only the one that matches the player may
        // be active.
        for (engine::Object* other : BotCarContainer::Instance->cars) {
            if (other != &BotCar()) {
                EXPECT_FALSE(other->activeSelf()) << other->name;
            }
        }
    }
}

TEST_F(HeadOnCarCrashTest, TheBriefingShowsTheBestOutOf150) {
    struct Case {
        const char* what;
        float best;  // < 0: never written
        const char* record;
        int stars;
    };
    // A star is earned for each whole 50 km/h, up to three: 87.6 / 50 gives 1, 149.9 / 50 gives 2,
    // and 250 / 50 would give 5 but shows 3. The record text cuts the fraction off and does not
    // round it, so 149.9 reads 149.
    const Case cases[] = {
        {"fresh install", -1, "0/150 km/h", 0},
        {"49.9 is truncated to no star", 49.9f, "49/150 km/h", 0},
        {"50 earns a star", 50.0f, "50/150 km/h", 1},
        {"87.6 shows as 87", 87.6f, "87/150 km/h", 1},
        {"149.9 is two stars", 149.9f, "149/150 km/h", 2},
        {"150 is three", 150.0f, "150/150 km/h", 3},
        {"250 still three, then the figure", 250.0f, "250/150 km/h", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        // A negative best leaves the key unwritten, which tests the default of a fresh install and
        // not a stored 0.
        if (c.best >= 0) engine::PlayerPrefs::SetFloat(Controller::kBestKey, c.best);
        ASSERT_TRUE(Load());
        EXPECT_TRUE(Shown("/Canvas/Briefing"));
        EXPECT_FALSE(Shown("/Canvas/EndPanel"));
        EXPECT_FALSE(Shown("/Canvas/Controls"));
        EXPECT_EQ(Text("/Canvas/Briefing/Panel/Record"), c.record);
        EXPECT_EQ(FullStars(Controller::Instance->Stars, Controller::Instance->fullStar), c.stars);
        // The end panel's stars stay empty until the results, even when the stored best fills all
        // three in the briefing.
        EXPECT_EQ(FullStars(Controller::Instance->EndStars, Controller::Instance->fullStar), 0);
    }
}

TEST_F(HeadOnCarCrashTest, TheResultsRateTheFrozenSpeedAndKeepTheBest) {
    struct Case {
        float speed;
        float storedBest;  // < 0: never written
        int stars;
        const char* verdict;
        const char* result;
        float bestAfter;
    };
    // The last column is what the prefs hold afterwards. It is the higher of the two speeds with
    // its fraction kept, while the texts show whole numbers: 149.9 against a stored 100 saves
    // 149.9 and prints 149 on both lines.
    const Case cases[] = {
        {0.0f, -1, 0, "not successfull", "result: 0/150km/h\nbest: 0/150km/h", -1},  // 0 is no better than none
        {49.9f, -1, 0, "not successfull", "result: 49/150km/h\nbest: 49/150km/h", 49.9f},
        {50.0f, -1, 1, "poor", "result: 50/150km/h\nbest: 50/150km/h", 50.0f},
        {87.6f, 120.2f, 1, "poor", "result: 87/150km/h\nbest: 120/150km/h", 120.2f},  // slower: the old best stays
        {149.9f, 100.0f, 2, "good", "result: 149/150km/h\nbest: 149/150km/h", 149.9f},
        {150.0f, -1, 3, "excellent", "result: 150/150km/h\nbest: 150/150km/h", 150.0f},
        {199.9f, -1, 3, "excellent", "result: 199/150km/h\nbest: 199/150km/h", 199.9f},
        {200.0f, -1, 3, "excellent", "result: 200/150km/h\nbest: 200/150km/h", 200.0f},
        {351.0f, -1, 3, "excellent", "result: 351/150km/h\nbest: 351/150km/h", 351.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        if (c.storedBest >= 0) engine::PlayerPrefs::SetFloat(Controller::kBestKey, c.storedBest);
        ASSERT_TRUE(Load());
        Controller& controller = *Controller::Instance;
        // Sets the frozen speed by hand and asks for the results directly, so a row needs neither
        // a drive nor the ten-second wait.
        controller.crashSpeed = c.speed;
        controller.ShowRoundStat();
        EXPECT_TRUE(Shown("/Canvas/EndPanel"));
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Verdict"), c.verdict);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result"), c.result);
        EXPECT_EQ(FullStars(controller.EndStars, controller.fullStar), c.stars);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/CrashSpeed"),
                  "Crash speed: " + std::to_string(static_cast<int>(c.speed)) + "km/h");
        // The default of -1 tells a missing key from a stored 0, which the first row relies on.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Controller::kBestKey, -1), c.bestAfter);
        // The prefs were emptied for this row, so one finished round must count exactly 1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
        if (c.speed == 0.0f) {
            EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Deformation"), "Car deformation: 0%");
            EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Survival"), "Chance to survive: 100%");
        }
    }
}

TEST_F(HeadOnCarCrashTest, TheCountdownHoldsThePlayerAndThenSendsTheOncomingCar) {
    ASSERT_TRUE(Load());
    Seconds(0.2f);
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::DrivingCamera>()->cameraMode, engine::CameraMode::Cinematic);
    Click("/Canvas/Briefing/Panel/StartButton");
    EXPECT_TRUE(Shown("/Canvas/Dashboard"));
    EXPECT_TRUE(Shown("/Canvas/Controls"));
    engine::Rigidbody& body = *PlayerCar().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body.isKinematic);
    // The hold is bracketed: at 3.2 s the car is still kinematic, and after the further 0.2 s
    // below it is free and the oncoming driver is on. A change to the countdown's length has to
    // move both waits.
    Seconds(3.2f);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(BotDriver().enabled());
    EXPECT_FALSE(Shown("/Canvas/PauseButton"));
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::DrivingCamera>()->cameraMode, engine::CameraMode::ThirdPerson);
    Seconds(0.2f);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(BotDriver().enabled());
    EXPECT_TRUE(Shown("/Canvas/PauseButton"));
    EXPECT_TRUE(Shown("/Canvas/RangeSlider"));
    // The test gives the player no throttle, so the metres lost in the next three seconds come
    // from the oncoming car.
    const float before = Distance();
    Seconds(3.0f);
    EXPECT_LT(Distance(), before - 20.0f) << "the oncoming car drives at the standing player";
}

TEST_F(HeadOnCarCrashTest, TheRunUpLogsTheDistanceAsItClosesNotAtEveryPhysicsStep) {
    ASSERT_TRUE(Load());
    Click("/Canvas/Briefing/Panel/StartButton");
    // Cleared after the start click, so lines from loading the scene are not counted.
    engine::Log::Clear();
    const float before = Distance();
    Seconds(6.5f);  // the countdown, then three seconds of the oncoming car: 325 physics steps
    const float closed = before - Distance();
    ASSERT_GT(closed, 20.0f);
    std::vector<float> logged;
    // A search limited to position 0 keeps only lines that begin with the prefix, and the number
    // starts after its 10 characters.
    for (const std::string& line : engine::Log::Captured()) {
        if (line.rfind("Distance: ", 0) == 0) logged.push_back(std::stof(line.substr(10)));
    }
    ASSERT_FALSE(logged.empty());
    // Lines at least one step apart need n - 1 steps for n lines, so closed / step rounded down,
    // plus 1, would fit; one more is slack. With a step of 5 m and 42 m closed, for example, the
    // limit would be 8 + 2 = 10.
    EXPECT_LE(logged.size(), static_cast<size_t>(closed / Controller::kDistanceLogStep) + 2);
    for (size_t i = 1; i < logged.size(); ++i) {
        // The difference is signed, so this also fails if a later line reports a greater distance.
        EXPECT_GE(logged[i - 1] - logged[i], Controller::kDistanceLogStep) << "line " << i;
    }
}

TEST_F(HeadOnCarCrashTest, ThirtyFiveMetresApartTheRoundSlowsDownAndTheResultsFollowTenRealSecondsLater) {
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 2);  // this round is the third: the rate-us prompt stays
    ASSERT_TRUE(Load());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    // The player stands; the oncoming car comes all the way down the road.
    engine::CarController& car = *CarContainer::Instance->GetCurrCarControllerV3();
    ASSERT_TRUE(UntilPreCrash(60.0f));
    EXPECT_LT(Distance(), 35.0f);
    // Read in the very frame of the pre-crash step, before another frame can change the car's
    // speed.
    EXPECT_FLOAT_EQ(Controller::Instance->crashSpeed, car.speed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    for (const char* hidden : {"/Canvas/Dashboard", "/Canvas/Controls", "/Canvas/PauseButton", "/Canvas/RangeSlider"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    EXPECT_FALSE(engine::Object::FindObjectOfType<engine::DrivingCamera>()) << "the driving camera is off";
    engine::Object* endCam = Find("/EndCamera");
    ASSERT_TRUE(endCam->activeSelf());
    // The end camera stands about 25 m further along z than the player's car.
    EXPECT_NEAR(endCam->transform().position().z, PlayerCar().transform().position().z + 25.0f, 0.5f);

    // The results are bracketed between 9.8 and 10.1 real seconds. At a time scale of 0.1 that is
    // only about one game second, so a wait counted in game time would still be far from its end.
    Seconds(9.8f);
    EXPECT_FALSE(Shown("/Canvas/EndPanel")) << "ten seconds of real time, whatever the slow motion";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_FALSE(Recorded("HeadOnCarCrashTest FINISHED"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(car.canControl);
    EXPECT_FALSE(BotDriver().enabled());
    EXPECT_TRUE(Recorded("HeadOnCarCrashTest FINISHED"));
    // No best was stored before this round, so the frozen speed itself becomes the best.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Controller::kBestKey, -1), Controller::Instance->crashSpeed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 3);
    // The results came at about 10.0 s and this wait starts at 10.1 s, so the two checks fall
    // about 0.9 and 1.2 s after them, on either side of the one-second delay.
    Seconds(0.8f);
    EXPECT_FALSE(Shown("/Canvas/RateUsPanel"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown("/Canvas/RateUsPanel")) << "asked one real second after the results";
}

TEST_F(HeadOnCarCrashTest, LeavingBeforeTheResultsSavesNothing) {
    ASSERT_TRUE(Load());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    ASSERT_TRUE(UntilPreCrash(60.0f));
    // Half of the ten-second wait has passed when the scene is loaded again. The 11 seconds after
    // that run well beyond the moment the first round's results were due, so a wait that outlived
    // its scene would show up as a saved best, a counted round or an open end panel.
    Seconds(5.0f);
    ASSERT_TRUE(Load());
    Seconds(11.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Controller::kBestKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 0);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
}

}  // namespace
