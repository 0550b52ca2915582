// The crash cameras' zoom: the followed target keeps its size on the screen
// from near to far, within the camera's own field of view and the narrowest.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "CameraFixture.h"
#include "camera/CameraFollow.h"
#include "camera/FollowZoom.h"
#include "platform/render/Camera.h"

namespace {

class FollowZoomTest : public CameraTest {};

TEST_F(FollowZoomTest, FramesTheTargetAtEveryDistanceWithinItsLimits) {
    struct Case {
        const char* what;
        float distance;  // metres from the camera to the target
        float fieldOfView;
    };
    // 7 m framed, a camera of 55 degrees, no narrower than 6.
    const Case cases[] = {
        {"near: the camera's own view already shows less than 7 m", 5.0f, 55.0f},
        {"at 14 m: 7 m fill the view's height", 14.0f, glm::degrees(2.0f * std::atan(0.25f))},
        {"twice as far: about half the angle", 28.0f, glm::degrees(2.0f * std::atan(0.125f))},
        {"very far: held at the narrowest", 500.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Object* target = Place("Dummy", {0.0f, 1.0f, c.distance});
        engine::Object* eye = Place("CrashCamera", {0.0f, 1.0f, 0.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 55.0f;
        eye->AddComponent<CameraFollow>()->target = target;
        eye->AddComponent<FollowZoom>();
        Frames(1);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f);
        // What the target's 7 m span covers of the view: all of it while the zoom can frame it.
        const float spanned = 7.0f / (2.0f * c.distance * std::tan(glm::radians(camera->fieldOfView) / 2.0f));
        if (c.fieldOfView > 6.0f && c.fieldOfView < 55.0f) EXPECT_NEAR(spanned, 1.0f, 1e-3f);
    }
}

TEST_F(FollowZoomTest, WithNothingToFollowTheCameraKeepsItsOwnView) {
    engine::Object* target = Place("Dummy", {0.0f, 0.0f, 100.0f});
    engine::Object* eye = Place("CrashCamera", {0.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    auto* follow = eye->AddComponent<CameraFollow>();
    eye->AddComponent<FollowZoom>();
    follow->target = target;
    Frames(1);
    ASSERT_LT(camera->fieldOfView, 10.0f);
    follow->target = nullptr;
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
}

}  // namespace
