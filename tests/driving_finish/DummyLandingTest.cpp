// A dummy thrown out in a finish level: the view goes to the finish's dummy
// camera (if it has one), and the landing ends the level: the camera stops,
// the zone's end timer of a tenth of a second runs, then the passed popup
// follows 2 s of real time later.
#include "damage/EjectableManeken.h"
#include "damage/FallDetection.h"
#include "driving/FinishTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"
#include "tests/support/GameWorldTest.h"

namespace {

class DummyLandingTest : public GameWorldTest {
protected:
    // A dummy dropped from 1 m onto a "Plane"-tagged slab of its own.
    static engine::Object* DropADummy() {
        engine::Object* ground = engine::Object::Create("LandingSlab");
        ground->tag = "Plane";
        ground->isStatic = true;
        ground->AddComponent<engine::BoxCollider>()->size = {4.0f, 1.0f, 4.0f};
        ground->transform().SetPosition({0.0f, -0.5f, 30.0f});
        engine::Object* dummy = engine::Object::Create("Dummy");
        dummy->transform().SetPosition({0.0f, 1.0f, 30.0f});
        dummy->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        dummy->AddComponent<engine::Rigidbody>()->mass = 10.0f;
        dummy->AddComponent<FallDetection>();
        return dummy;
    }

    struct Thrown {
        engine::DrivingCamera* driving = nullptr;
        EjectableManeken* eject = nullptr;
    };
    // The level of data/scenes/FILE started with the sedan, then its dummy thrown out.
    static Thrown Throw(const std::string& file) {
        engine::PlayerPrefs::SetString("carName", "sedan");
        if (!LoadFile("8", std::string(CRASHTEST_TEST_DATA) + "/scenes/" + file)) return {};
        Frames(2);
        Click("/Canvas/StartPanel/Panel/StartButton");
        Seconds(0.5f);
        Thrown thrown{engine::Object::FindObjectOfType<engine::DrivingCamera>(),
                      CarContainer::Instance->currCar->GetComponent<EjectableManeken>()};
        if (thrown.eject) thrown.eject->EjectDriver();
        return thrown;
    }
};

TEST_F(DummyLandingTest, TheLandingEndsTheLevelATenthOfASecondLaterAndThePopupFollows) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    ASSERT_TRUE(LoadFile("8", std::string(CRASHTEST_TEST_DATA) + "/scenes/DummyFinish.json"));
    Frames(2);
    ASSERT_TRUE(FinishTrigger::Instance);
    EXPECT_FALSE(Find("/SlidingCamera")->activeSelf()) << "hidden until the throw";
    FinishFollowingCamera* camera = FinishTrigger::Instance->_slidingCamera.get();
    ASSERT_NE(camera, nullptr);
    // The throw as the dummy's ejection does it: the camera shown and following.
    Find("/SlidingCamera")->SetActive(true);
    camera->StartFollow(DropADummy());
    // The fall from 1 m takes about 0.4 s.
    Seconds(0.3f);
    EXPECT_TRUE(camera->sliding);
    EXPECT_FALSE(FinishTrigger::Instance->gameEnd);
    Seconds(0.4f);
    EXPECT_FALSE(camera->sliding) << "the landing stops the camera";
    EXPECT_TRUE(FinishTrigger::Instance->gameEnd);
    EXPECT_FALSE(Find("/Canvas/GameOverPopup")->activeSelf());
    Seconds(2.1f);
    EXPECT_TRUE(Find("/Canvas/GameOverPopup")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/GameOverPopup/Panel/Passed")->activeSelf());
}

TEST_F(DummyLandingTest, TheThrowHandsTheViewToTheFinishsDummyCamera) {
    const auto [driving, eject] = Throw("DummyFinish.json");
    ASSERT_TRUE(driving && eject);
    EXPECT_FALSE(driving->gameObject().activeSelf());
    EXPECT_TRUE(Find("/SlidingCamera")->activeSelf());
    FinishFollowingCamera* camera = FinishTrigger::Instance->_slidingCamera.get();
    EXPECT_TRUE(camera->sliding);
    ASSERT_TRUE(eject->ejectedDriver && eject->ejectedDriver->hips);
    EXPECT_EQ(camera->targetPos.get(), &eject->ejectedDriver->hips->gameObject());
}

TEST_F(DummyLandingTest, AFinishWithNoDummyCameraKeepsTheDrivingView) {
    const auto [driving, eject] = Throw("Finish.json");
    ASSERT_TRUE(driving && eject);
    EXPECT_TRUE(driving->gameObject().activeSelf());
}

}  // namespace
