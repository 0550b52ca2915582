// A scene file with a real car driven through the camera volumes, the
// progress bar and an end camera.
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "CameraFixture.h"
#include "camera/CameraSlide.h"
#include "platform/core/Settings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

using engine::CameraMode;
using engine::Object;

// Loads the scene through the scene manager, runs one frame so its components are under way, then
// looks up the car and the camera and starts the engine. The tests drive by holding input controls
// and never write the car's position themselves.
class CameraDriveSceneTest : public CameraTest {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
    }
    void SetUp() override {
        CameraTest::SetUp();
        engine::ModelMeshes::RegisterAll();
        // LoadScene finds "drive" by its name in this list, so the list has to be set first.
        engine::SceneManager::Get().SetBuildList({{"drive", std::string(CRASHTEST_TEST_DATA) + "/drive.json"}});
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("drive"));
        Frames(1);
        car = Object::Find("/sedan")->GetComponent<engine::CarController>();
        camera = Object::Find("/DriveCamera")->GetComponent<engine::DrivingCamera>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(camera, nullptr);
        car->StartEngineInstant();
    }
    // Frames of 1/60 s (not every one with a physics step) until done() holds; false when seconds run out.
    template <typename F>
    static bool FramesUntil(float seconds, F done) {
        // The time limit is turned into whole frames, about 1200 for 20 s. done() is asked after a
        // frame has run, so even a condition that already holds costs one frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    float CarZ() const { return car->transform().position().z; }

    engine::CarController* car = nullptr;
    engine::DrivingCamera* camera = nullptr;
};

TEST_F(CameraDriveSceneTest, TheSceneBuildsWithoutErrors) {
    const std::vector<std::string> errors = engine::SceneManager::Get().ValidateAll();
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CameraDriveSceneTest, DrivingThroughTheVolumesSwitchesToTheTopViewAndBack) {
    EXPECT_EQ(camera->cameraMode, CameraMode::ThirdPerson);
    // The throttle stays held through both waits, so the car passes the volumes in one run: top
    // view by z 40, third person again by z 80.
    engine::Input::SetControl("throttle", 1.0f);
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return CarZ() > 40.0f; })) << "the car reached " << CarZ();
    EXPECT_EQ(camera->cameraMode, CameraMode::Top);
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return CarZ() > 80.0f; }));
    EXPECT_EQ(camera->cameraMode, CameraMode::ThirdPerson);
}

TEST_F(CameraDriveSceneTest, TheBarFollowsTheCarAndWarnsWhenItReversesFast) {
    auto* slider = Object::Find("/Canvas/Progress")->GetComponent<engine::Slider>();
    Object* wrongWay = Object::Find("/Canvas/WrongWay");
    // The car is simulated, so its start is compared with some slack, while the finish is a fixed
    // number from the scene.
    EXPECT_NEAR(slider->minValue, 0.0f, 0.1f) << "the car's start";
    EXPECT_EQ(slider->maxValue, 300.0f);

    engine::Input::SetControl("throttle", 1.0f);
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return CarZ() > 50.0f; }));
    EXPECT_FALSE(wrongWay->activeSelf());
    EXPECT_NEAR(slider->value, CarZ(), 2.0f);
    engine::Input::ReleaseControl("throttle");
    engine::Input::SetControl("brake", 1.0f);
    // Stops waiting at just over 3, well under the warning's 15 km/h, so the next check sees a car
    // that moves back but slowly.
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return car->reversing && car->speed > 3.0f; })) << "it backs up";
    EXPECT_FALSE(wrongWay->activeSelf()) << "creeping back is no wrong way";
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return car->speed > 20.0f; })) << "it backs up fast";
    int shown = 0;
    // Counts the warning on each frame and not just at the end. Some frames have no physics step,
    // so the car stands still in them, and the warning must not flicker off there.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        shown += wrongWay->activeSelf();
    }
    EXPECT_EQ(shown, 60) << "every frame while it backs up fast";
}

TEST_F(CameraDriveSceneTest, DrivingOnNeverShowsTheWrongWayAtNormalSpeedOrInSlowMotion) {
    Object* wrongWay = Object::Find("/Canvas/WrongWay");
    engine::Input::SetControl("throttle", 1.0f);
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return car->speed > 30.0f; }));
    // Above 30 km/h the speed condition is met, so the direction alone keeps the warning hidden.
    // At a time scale of 0.3 physics steps are rarer and more frames pass with the car unmoved.
    for (float timeScale : {1.0f, 0.3f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        int shown = 0;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            shown += wrongWay->activeSelf();
        }
        EXPECT_EQ(shown, 0);
    }
}

TEST_F(CameraDriveSceneTest, TheRoadsideCameraKeepsTheCarWhereItIsDrawnInTheMiddleOfItsView) {
    engine::Transform& crashCamera = Object::Find("/CrashCamera")->transform();
    engine::Input::SetControl("throttle", 1.0f);
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return car->speed > 60.0f; }));
    float worst = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const glm::vec3 toCar = glm::normalize(car->transform().position() - crashCamera.position());
        // The angle between the camera's forward and the direction to the car. Rounding can lift
        // the dot product of two unit vectors just above 1, where acos gives NaN, hence the min.
        // At 60 km/h the car covers about 0.28 m a frame, so aiming one frame late from 50 m to
        // the side would be off by about 0.3 degrees, far over the limit below.
        worst = std::max(worst, glm::degrees(std::acos(std::min(1.0f, glm::dot(toCar, crashCamera.forward())))));
    }
    EXPECT_LT(worst, 0.05f) << "degrees off the car";
}

TEST_F(CameraDriveSceneTest, TheEndCameraSlidesToTheFinishAndReportsTheEnd) {
    Object* end = Object::Find("/EndCamera");
    // The first wait uses up its whole 4.9 s without a report, so the second one pins the arrival
    // to between about 4.9 and 5.2 s.
    EXPECT_FALSE(FramesUntil(4.9f, [&] { return Lines("gameEnd") > 0; }));
    EXPECT_TRUE(FramesUntil(0.3f, [&] { return Lines("gameEnd") > 0; })) << "40 units at 8 a second";
    EXPECT_EQ(end->transform().position(), glm::vec3(10.0f, 12.0f, 300.0f));
}

}  // namespace
