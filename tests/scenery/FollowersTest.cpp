// Things that turn or move after another: the camera-facing sign, the
// heading follower and the smoothed follow camera.
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "scenery/Billboard.h"
#include "scenery/HeadingFollower.h"
#include "scenery/SmoothFollowCamera.h"
#include "tests/support/GameWorldTest.h"

namespace {

using engine::Object;

// Degrees about the vertical axis from -180 to 180: 0 faces +z, 90 faces +x. Only x and z of the
// forward vector count, so a moderate tilt hardly disturbs the result.
float Heading(const engine::Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

class FollowersTest : public GameWorldTest {
protected:
    // The heading is in degrees, with no pitch or roll, and uses the same convention as Heading.
    static Object* At(const char* name, const glm::vec3& position, float heading = 0.0f) {
        Object* o = Object::Create(name);
        o->transform().SetPositionAndRotation(position, engine::Transform::EulerToQuat({0.0f, heading, 0.0f}));
        return o;
    }
};

TEST_F(FollowersTest, ABillboardTurnsToTheCameraWhereverItStands) {
    Object* camera = At("Camera", {0.0f, 0.0f, 0.0f});
    camera->AddComponent<engine::Camera>();
    Object* sign = At("Sign", {0.0f, 6.0f, 0.0f});
    Billboard* billboard = sign->AddComponent<Billboard>();
    struct Case {
        const char* what;
        glm::vec3 camera;
        bool upright;
    };
    const Case cases[] = {
        {"in front", {0.0f, 1.5f, 30.0f}, true},
        {"to the right", {40.0f, 1.5f, 0.0f}, true},
        {"behind and to the left", {-20.0f, 1.5f, -20.0f}, true},
        {"below, free to tip", {0.0f, -14.0f, 20.0f}, false},
    };
    // One sign serves all the cases, so each starts from the turn the last one left, and a single
    // frame must bring it fully round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        billboard->upright = c.upright;
        camera->transform().SetPosition(c.camera);
        Frames(1);
        glm::vec3 toCamera = c.camera - sign->transform().position();
        // An upright sign turns about the vertical only, so the height difference is dropped from
        // the expected direction. In the last case it stays: from y = 6 down to -14 over 20 m
        // across is a tip of 45 degrees.
        if (c.upright) toCamera.y = 0.0f;
        // A dot product of 0.999 allows an error of about 2.6 degrees.
        EXPECT_GT(glm::dot(sign->transform().forward(), glm::normalize(toCamera)), 0.999f);
        if (c.upright) {
            EXPECT_NEAR(sign->transform().up().y, 1.0f, 1e-4f) << "never tips back";
        }
    }
}

TEST_F(FollowersTest, AHeadingFollowerTurnsTheShortWayAtItsRate) {
    Object* car = At("Car", {50.0f, 0.0f, 0.0f}, 170.0f);
    Object* vane = At("Vane", {0.0f, 8.0f, 0.0f}, -170.0f);
    HeadingFollower* follower = vane->AddComponent<HeadingFollower>();
    follower->target = car;
    follower->turnRate = 30.0f;
    // From -170 to 170 the short way is 20 degrees through 180, not 340 through 0.
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(Heading(vane->transform())), 175.0f, 1.0f) << "15 degrees in half a second, across 180";
    // Another half second allows 15 degrees but only 5 are left, so this also shows that the
    // follower stops at the target's heading and does not overshoot.
    Seconds(0.5f);
    EXPECT_NEAR(Heading(vane->transform()), 170.0f, 0.5f);
    EXPECT_NEAR(vane->transform().up().y, 1.0f, 1e-4f);
    EXPECT_EQ(vane->transform().position(), glm::vec3(0.0f, 8.0f, 0.0f)) << "it turns, it never moves";

    // A rate of 0 means no limit on the turn, not standing still: one frame has to cover the whole
    // way.
    follower->turnRate = 0.0f;
    // The car now pitches and rolls as well, and the follower may take over its heading only.
    car->transform().SetRotation(engine::Transform::EulerToQuat({20.0f, 35.0f, 10.0f}));
    Frames(1);
    EXPECT_NEAR(Heading(vane->transform()), Heading(car->transform()), 0.5f) << "at once, and level however the car leans";
    EXPECT_NEAR(vane->transform().up().y, 1.0f, 1e-4f);
}

TEST_F(FollowersTest, TheFollowCameraEasesBehindItsTargetAlikeAtAnyFrameRate) {
    // The camera ends where the target's turn leaves it, by the same easing at 30 and at 120 frames a second.
    glm::vec3 ends[2];
    const float frameSteps[2] = {1.0f / 30.0f, 1.0f / 120.0f};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        engine::World::Get().Reset();
        Object* car = At("Car", {0.0f, 0.0f, 0.0f});
        // The camera starts at its place of rest, 8 m behind and 3 m above a car facing +z, so the
        // first second must not move it.
        SmoothFollowCamera* camera = At("Camera", {0.0f, 3.0f, -8.0f})->AddComponent<SmoothFollowCamera>();
        camera->target = car;
        camera->distance = 8.0f;
        camera->height = 3.0f;
        camera->smoothTime = 0.5f;
        for (int i = 0; i < int(1.0f / frameSteps[k]); ++i) engine::World::Get().Frame(frameSteps[k]);
        EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(0.0f, 3.0f, -8.0f)), 0.0f, 1e-3f)
            << "at rest behind a still car";
        // The car turns to face +x at once: the camera should swing round behind it, not jump.
        car->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
        // Behind a car facing +x is 8 m toward -x, so the place of rest jumps from (0, 3, -8) to
        // here, sqrt(8*8 + 8*8) = 11.31 m away.
        const glm::vec3 behind(-8.0f, 3.0f, 0.0f);
        engine::World::Get().Frame(frameSteps[k]);
        // With easing by exp(-t / smoothTime), a frame of 1/30 s still leaves 11.31 * exp(-0.067),
        // about 10.6 m; the shorter frame leaves more.
        EXPECT_GT(glm::distance(camera->transform().position(), behind), 9.0f) << "no jump in one frame";
        // Counts from 1 because the frame just run belongs to the same half second, which is one
        // smoothTime.
        for (int i = 1; i < int(0.5f / frameSteps[k]); ++i) engine::World::Get().Frame(frameSteps[k]);
        ends[k] = camera->transform().position();
        // After one smoothTime about 63% of the 11.3 m gap is closed.
        EXPECT_NEAR(glm::distance(ends[k], behind), 11.31f * std::exp(-1.0f), 0.4f);
        // The camera aims 1 m above the car's origin, also while it is still on its way.
        EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - ends[k])), 0.999f)
            << "looking at the car";
    }
    // Moving a fixed share of the gap each frame would fail here: at 120 frames a second it would
    // be applied four times as often and end much nearer.
    EXPECT_LT(glm::distance(ends[0], ends[1]), 0.3f);
}

}  // namespace
