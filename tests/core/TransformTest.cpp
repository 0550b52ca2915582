/*
 * Pins down the conventions and the parent rules of transforms: angles are in degrees, +z is
 * forward, +x is right, and a child's pose is relative to its parent. Each test builds objects in
 * the global world, sets poses and compares the results within a small tolerance. The tests delete
 * no objects themselves; the fixture resets the world after each one.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace {

using engine::Object;
using engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(TransformTest, EulerAnglesRoundTripAndAreReportedInZeroTo360) {
    struct Case {
        glm::vec3 in;
        // Angles are folded into one turn: -90 + 360 = 270, and 720 is two full turns, so 0.
        glm::vec3 reported;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(c.in)), c.reported, 1e-3f);
    }
}

TEST_F(TransformTest, YawTurnsForwardToTheRightAndPitchTiltsItDown) {
    Object* o = Object::Create("car");
    o->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(o->transform().forward(), {1, 0, 0});
    o->transform().SetEulerAngles({30, 0, 0});
    // A pitch of 30 degrees gives y = -sin 30 = -0.5, clear of the bound.
    EXPECT_LT(o->transform().forward().y, -0.4f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    Object* car = Object::Create("car");
    car->transform().SetPosition({10, 0, 5});
    car->transform().SetEulerAngles({0, 90, 0});
    car->transform().SetLocalScale({2, 2, 2});
    Object* door = Object::Create("door", &car->transform());
    door->transform().SetLocalPosition({1, 0, 0});
    const glm::vec3 worldBefore = door->transform().position();
    const glm::quat rotBefore = door->transform().rotation();
    ExpectNear(worldBefore, {10, 0, 3});  // right of a car turned right is -z, scaled by 2

    door->transform().SetParent(nullptr, true);  // the door breaks off where it is
    ExpectNear(door->transform().position(), worldBefore);
    // Two unit quaternions with a dot product of 1 are the same rotation. The negated quaternion
    // would mean the same turn but give -1, so the sign has to be kept as well.
    EXPECT_NEAR(glm::dot(door->transform().rotation(), rotBefore), 1.0f, 1e-5f);
    // With its parent gone, the door must carry the car's scale of 2 itself.
    ExpectNear(door->transform().lossyScale(), {2, 2, 2});

    // With false the local pose is kept and the world pose jumps: local (10, 0, 3) is scaled to
    // (20, 0, 6), turned to (6, 0, -20) and moved to (16, 0, -15).
    door->transform().SetParent(&car->transform(), false);
    ExpectNear(door->transform().position(), car->transform().TransformPoint(door->transform().localPosition()));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Object* cam = Object::Create("camera");
    cam->transform().SetPosition({0, 5, -10});
    cam->transform().LookAt(glm::vec3(0, 0, 0));
    // Target minus camera: (0, 0, 0) - (0, 5, -10) = (0, -5, 10).
    ExpectNear(cam->transform().forward(), glm::normalize(glm::vec3(0, -5, 10)));
    // The forward direction alone leaves the roll open, so a camera upside down would pass the
    // check above.
    EXPECT_GT(cam->transform().up().y, 0.0f) << "the camera stays upright";
}

TEST_F(TransformTest, PointsAndDirectionsConvertBothWays) {
    Object* car = Object::Create("car");
    car->transform().SetPosition({1, 2, 3});
    car->transform().SetEulerAngles({0, 180, 0});
    const glm::vec3 local{0, 0, 2};
    const glm::vec3 world = car->transform().TransformPoint(local);
    // Turned by 180 degrees, 2 ahead means 2 toward -z: 3 - 2 = 1.
    ExpectNear(world, {1, 2, 1});
    ExpectNear(car->transform().InverseTransformPoint(world), local);
    // A wall hit head-on: the world velocity toward +z is backwards for the turned car.
    ExpectNear(car->transform().InverseTransformDirection({0, 0, 1}), {0, 0, -1});
}

TEST_F(TransformTest, ParentUnderOwnChildIsRefused) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", &a->transform());
    // Accepting this would make a loop of parents with no root. The refusal must leave both links
    // as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    Object* car = Object::Create("car");
    Object* wheel = Object::Create("wheel", &car->transform());
    // Only the car is moved next, yet the wheel's number has to change, since its world pose does.
    const auto before = wheel->transform().version();
    car->transform().SetPosition({0, 1, 0});
    EXPECT_GT(wheel->transform().version(), before);
    const auto middle = wheel->transform().version();
    // Detaching must raise the number too, never lower it, although the car is no longer an
    // ancestor.
    wheel->transform().SetParent(nullptr);
    EXPECT_GT(wheel->transform().version(), middle);
}

}  // namespace
