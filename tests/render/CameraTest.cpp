/*
 * Checks which camera engine::Camera::main() picks and where LookAt and WorldToScreenPoint put a
 * point on the screen. Cameras are components of objects in the one global World, so they would
 * carry over between cases: the fixture empties the world after each test, and the selection table
 * also empties it before each row. The expected camera is compared by pointer.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { engine::World::Get().Reset(); }
};

struct Rig {
    float depth;
    bool enabled;
    bool active;
};

struct SelectionCase {
    const char* what;
    std::vector<Rig> cameras;
    int expected;  // index of the camera drawn; -1 for none
};

TEST_F(CameraTest, TheEnabledCameraWithTheHighestDepthIsDrawn) {
    const SelectionCase cases[] = {
        {"no camera", {}, -1},
        {"one camera", {{0, true, true}}, 0},
        {"highest depth wins", {{0, true, true}, {2, true, true}, {1, true, true}}, 1},
        {"a disabled camera is passed over", {{0, true, true}, {5, false, true}}, 0},
        {"a camera on an inactive object is passed over", {{0, true, true}, {5, true, false}}, 0},
        {"a tie goes to the first enabled", {{1, true, true}, {1, true, true}}, 0},
        {"negative depths count too", {{-3, true, true}, {-1, true, true}}, 1},
        {"all disabled: none", {{0, false, true}, {1, false, true}}, -1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        std::vector<engine::Camera*> cameras;
        for (const Rig& rig : c.cameras) {
            auto* camera = engine::Object::Create("Cam")->AddComponent<engine::Camera>();
            camera->depth = rig.depth;
            camera->SetEnabled(rig.enabled);
            camera->gameObject().SetActive(rig.active);
            cameras.push_back(camera);
        }
        // Cameras are kept in creation order, so expected indexes the row's own list: depths 0, 2,
        // 1 give index 1. A negative expected is tested first, so the vector is never indexed with
        // -1.
        EXPECT_EQ(engine::Camera::main(), c.expected < 0 ? nullptr : cameras[c.expected]);
    }
}

TEST_F(CameraTest, SwitchingCamerasAtRunTimeChangesTheActiveOne) {
    auto* follow = engine::Object::Create("Follow")->AddComponent<engine::Camera>();
    auto* dummyCam = engine::Object::Create("DummyCam")->AddComponent<engine::Camera>();
    // Follow keeps its default depth, which has to lie below 1 for the switch to show, as a tie
    // would go to Follow, the first made.
    dummyCam->depth = 1;
    dummyCam->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), follow);
    dummyCam->SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(), dummyCam);
    engine::Object::Destroy(&dummyCam->gameObject());
    // A frame runs between Destroy and the check, so the test relies only on the state after that
    // frame.
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_EQ(engine::Camera::main(), follow);
}

TEST_F(CameraTest, LookAtPutsTheTargetInTheMiddleOfTheScreen) {
    auto* camera = engine::Object::Create("Cam")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({5, 4, -8});
    const glm::vec3 target(-2, 0.5f, 3);
    camera->LookAt(target);
    const glm::vec3 p = camera->WorldToScreenPoint(target, 1280, 720);
    EXPECT_NEAR(p.x, 640.0f, 0.01f);
    EXPECT_NEAR(p.y, 360.0f, 0.01f);
    // z is the distance in front of the camera in world units: the offset (-7, -3.5, 11) has
    // length 13.5.
    EXPECT_NEAR(p.z, glm::length(target - glm::vec3(5, 4, -8)), 1e-3f);
    // The world's right (+x) of the camera shows on the right of the screen, up at the top.
    const glm::vec3 right = camera->WorldToScreenPoint(target + camera->transform().right(), 1280, 720);
    const glm::vec3 up = camera->WorldToScreenPoint(target + camera->transform().up(), 1280, 720);
    EXPECT_GT(right.x, 640.0f);
    EXPECT_GT(up.y, 360.0f);
    EXPECT_LT(camera->WorldToScreenPoint(glm::vec3(5, 4, -20), 1280, 720).z, 0.0f) << "behind the camera";
}

}  // namespace
