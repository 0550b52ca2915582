// The camera volumes that switch the driving camera to its top view and back.
#include "CameraFixture.h"
#include "camera/topCamTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

using engine::CameraMode;
using engine::Object;

class TopCamTriggerTest : public CameraTest {
protected:
    // A volume of 4 m at the origin.
    static void Volume(StartEnd type) {
        Object* volume = Place("TopCam", glm::vec3(0.0f));
        // Centred on the origin, the box reaches from -2 to 2 on each axis. As a trigger it lets
        // the crate through instead of stopping it.
        volume->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4.0f));
        volume->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        volume->AddComponent<topCamTrigger>()->triggerType = type;
    }

    // A weightless crate that flies through the volume along z, once for each pass.
    static void DriveThrough(int passes) {
        Object* crate = Place("Crate", {0.0f, 0.0f, -10.0f});
        crate->AddComponent<engine::BoxCollider>();
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        Frames(1);
        for (int i = 0; i < passes; ++i) {
            crate->transform().SetPosition({0.0f, 0.0f, -10.0f});
            // 20 m/s for 90 frames of 1/60 s is 30 m, which takes the crate from z -10 to about
            // 20, clear of the volume. Without gravity it stays at the height of the volume.
            body->SetVelocity({0.0f, 0.0f, 20.0f});
            Frames(90);
            // A failure here ends this helper but not the test that called it.
            ASSERT_GT(crate->transform().position().z, 10.0f) << "it came out the other side";
        }
    }
};

TEST_F(TopCamTriggerTest, EnteringSwitchesTheDrivingCamera) {
    struct Case {
        const char* what;
        StartEnd type;
        CameraMode before;
        int passes;
        CameraMode after;
    };
    // Starting from the hood view shows that the result depends on the volume's type and not on
    // the view before it. With 0 passes the crate still exists but stays at z -10, outside the
    // volume.
    const Case cases[] = {
        {"start: to the top view", StartEnd::start, CameraMode::ThirdPerson, 1, CameraMode::Top},
        {"start entered twice keeps the top view", StartEnd::start, CameraMode::ThirdPerson, 2, CameraMode::Top},
        {"start from the hood view", StartEnd::start, CameraMode::Hood, 1, CameraMode::Top},
        {"end: back to third person", StartEnd::end, CameraMode::Top, 1, CameraMode::ThirdPerson},
        {"end from the hood view", StartEnd::end, CameraMode::Hood, 1, CameraMode::ThirdPerson},
        {"nothing enters: the view stays", StartEnd::start, CameraMode::Hood, 0, CameraMode::Hood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Placed 50 up, so the camera itself is well outside the volume.
        auto* camera = Place("DriveCamera", {0.0f, 50.0f, 0.0f})->AddComponent<engine::DrivingCamera>();
        camera->SetMode(c.before);
        Volume(c.type);
        DriveThrough(c.passes);
        EXPECT_EQ(camera->cameraMode, c.after);
    }
}

TEST_F(TopCamTriggerTest, WithoutADrivingCameraNothingHappens) {
    Volume(StartEnd::start);
    DriveThrough(1);
    // The crate did go through, and the trigger neither needed a driving camera nor made one.
    EXPECT_EQ(Object::FindObjectOfType<engine::DrivingCamera>(), nullptr);
}

}  // namespace
