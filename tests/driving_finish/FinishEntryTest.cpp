// What entering the finish zone does at once, and a second body entering
// after the car has stopped: slow motion again until the popup and another
// timer, yet one pass only.
#include <functional>
#include <string>

#include "damage/CarHealth.h"
#include "driving/FinishTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"
#include "tests/support/GameWorldTest.h"

namespace {

class FinishEntryTest : public GameWorldTest {
protected:
    // The finish level started with the sedan, its full HUD up, then full throttle into the zone.
    static void DriveIntoTheFinish() {
        engine::PlayerPrefs::SetString("carName", "sedan");
        ASSERT_TRUE(LoadFile("7", std::string(CRASHTEST_TEST_DATA) + "/scenes/Finish.json"));
        Frames(2);
        Click("/Canvas/StartPanel/Panel/StartButton");
        Seconds(3.1f);
        engine::Input::SetControl("throttle", 1.0f);
        ASSERT_TRUE(RunUntil([] { return FinishTrigger::Instance->triggered; }, 20.0f));
        engine::Input::SetControl("throttle", 0.0f);
    }

    static bool RunUntil(const std::function<bool()>& done, float realSeconds) {
        for (int i = 0; i < realSeconds / kFrame && !done(); ++i) Frames(1);
        return done();
    }

    static bool PopupShown() { return engine::Object::Find("/Canvas/GameOverPopup")->activeSelf(); }
};

TEST_F(FinishEntryTest, EnteringSlowsTheWorldTakesTheTopViewAndTheCarCanNoLongerBeWrecked) {
    DriveIntoTheFinish();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), FinishTrigger::kFinishTimeScale);
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::DrivingCamera>()->cameraMode, engine::CameraMode::Top);
    EXPECT_FALSE(CarContainer::Instance->currCar->GetComponent<CarHealth>()->EnableWreck);
    EXPECT_FALSE(Find("/Canvas/Dashboard")->activeSelf());
}

TEST_F(FinishEntryTest, ASecondBodyEnteringAfterTheStopSlowsTheWorldAgainButTheLevelPassesOnce) {
    DriveIntoTheFinish();
    engine::Input::SetControl("brake", 1.0f);
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == FinishTrigger::kSlowCarTimeScale; }, 5.0f))
        << "below 30 km/h in the zone";
    ASSERT_TRUE(RunUntil([] { return FinishTrigger::Instance->gameEnd; }, 5.0f)) << "the car stopped";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A loose box dropped into the zone's far end, away from the car, before the popup.
    engine::Object* box = engine::Object::Create("LooseBox");
    box->transform().SetPosition({-50.0f, 1.0f, 6.0f});
    box->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    box->AddComponent<engine::Rigidbody>()->mass = 5.0f;
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == FinishTrigger::kFinishTimeScale; }, 1.0f))
        << "the box's entry slows the world again";
    ASSERT_TRUE(RunUntil(PopupShown, 10.0f));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Past the box's own 10 s timer as well.
    Seconds(11.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SuccessfullyPassedLevelCounter", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelPassedCount", 0), 1);
}

}  // namespace
