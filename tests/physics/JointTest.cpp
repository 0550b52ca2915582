/*
 * Exercises hinge and fixed joints through the motion they allow: limits, bounce, breaking, mass
 * scaling and carrying a body along. The tests build boxes with the fixture, attach a joint, set a
 * velocity or let gravity load it, and then compare angles and anchor points after some steps.
 * Door and Swing serve the hinge limit tests, and BreakCounter records the break callback.
 * Expected values are worked out by hand, so changing a size, mass or duration means working them
 * out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace {

using engine::HingeJoint;
using engine::Object;
using engine::Rigidbody;

// Sits on the same object as the joint and keeps both the number of callbacks and the last force,
// so a test can tell one break from repeated ones.
class BreakCounter : public engine::Component {
public:
    void OnJointBreak(float force) override {
        ++breaks;
        lastForce = force;
    }
    int breaks = 0;
    float lastForce = 0.0f;
};

class JointTest : public PhysicsTest {
protected:
    // A 1 m wide door, hinged at its left edge on a vertical axis, held by the world.
    HingeJoint* Door(const engine::JointLimits& limits) {
        Object* door = Box("Door", {0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.1f}, 10.0f);
        door->GetComponent<Rigidbody>()->useGravity = false;
        auto* hinge = door->AddComponent<HingeJoint>();
        // The box is centred at x = 0.5 and is 1 m wide, so this local anchor lies at x = 0 in the
        // world. No connected body is set, which ties the hinge to the world.
        hinge->anchor = {-0.5f, 0.0f, 0.0f};
        hinge->axis = {0.0f, 1.0f, 0.0f};
        hinge->useLimits = true;
        hinge->limits = limits;
        return hinge;
    }

    // Turns the door with a spin about y (a quarter of it survives the hinge)
    // and returns the angle range it swept, degrees.
    static std::pair<float, float> Swing(HingeJoint& hinge, float spin) {
        hinge.GetComponent<Rigidbody>()->SetAngularVelocity({0.0f, spin, 0.0f});
        // Both ends start at 0, so the range includes 0 even when the door stays on one side of
        // it.
        float low = 0.0f, high = 0.0f;
        // A hundred steps are 2 s. At about 1 rad/s that allows some 115 degrees, enough to go
        // from 0 to 45 and, in the second swing, the 75 degrees from 45 back to -30.
        for (int i = 0; i < 100; ++i) {
            Simulate(0.02f);
            low = std::min(low, hinge.angle());
            high = std::max(high, hinge.angle());
        }
        return {low, high};
    }

    // Valid for a turn about y alone, where q.y = sin(a/2) and q.w = cos(a/2). For 45 degrees
    // these are 0.383 and 0.924, and twice their atan2 gives 45 again.
    static float Yaw(const Object& o) {
        const glm::quat q = o.transform().rotation();
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
};

TEST_F(JointTest, HingeSwingsWithinItsLimitsBothWays) {
    HingeJoint* hinge = Door({-30.0f, 45.0f, 0.0f, 0.2f});
    Simulate(0.02f);

    const auto [lowOpen, highOpen] = Swing(*hinge, 4.0f);
    EXPECT_NEAR(highOpen, 45.0f, 3.0f) << "opens to the upper limit";
    EXPECT_GT(lowOpen, -1.0f);
    EXPECT_NEAR(Yaw(hinge->gameObject()), hinge->angle(), 0.5f) << "the angle turns with the door about its axis";
    const glm::vec3 hingePoint = hinge->transform().TransformPoint(hinge->anchor);
    EXPECT_NEAR(glm::length(hingePoint - glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 0.02f) << "the edge stays on the hinge";

    const auto [lowShut, highShut] = Swing(*hinge, -4.0f);
    EXPECT_NEAR(lowShut, -30.0f, 3.0f) << "swings back to the lower limit";
    // This swing starts at the upper limit where the first one ended, so its highest angle is
    // about 45 degrees rather than 0.
    EXPECT_LT(highShut, 48.0f);
}

TEST_F(JointTest, HingeBouncesOffALimitOnlyWhenFastEnough) {
    struct Case {
        const char* what;
        float bounceMinVelocity;
        bool bounces;
    };
    for (const Case& c : {Case{"fast swing bounces", 0.5f, true}, Case{"slower than the threshold stops", 10.0f, false}}) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // The third limit value is the bounciness, the fourth the speed below which no bounce
        // happens. The door arrives at about 3 rad/s, above 0.5 but below 10.
        HingeJoint* hinge = Door({-90.0f, 30.0f, 0.8f, c.bounceMinVelocity});
        Simulate(0.02f);
        // The hinge takes three quarters of a spin about the door's middle: 3 rad/s remain.
        hinge->GetComponent<Rigidbody>()->SetAngularVelocity({0.0f, 12.0f, 0.0f});
        // About 0.23 s remain after the contact. Coming back at 0.8 * 3 = 2.4 rad/s, the door
        // covers some 30 degrees, so a bounce ends far below the 27 degrees tested.
        Simulate(0.4f);
        // It reaches the 30 degree limit after about 0.17 s.
        if (c.bounces) EXPECT_LT(hinge->angle(), 27.0f) << "comes back off the limit";
        else EXPECT_GT(hinge->angle(), 28.5f) << "rests at the limit";
    }
}

TEST_F(JointTest, HingeBreaksOnceAboveItsBreakForceAndHoldsOtherwise) {
    // A 10 kg weight hangs from the hinge: about 98 N.
    struct Case {
        const char* what;
        float breakForce;
        bool breaks;
    };
    const Case cases[] = {
        {"weaker than the load breaks", 50.0f, true},
        {"stronger than the load holds", 200.0f, false},
        {"infinite holds", std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        Object* weight = Box("Weight", {0.0f, 5.0f, 0.0f}, glm::vec3(0.4f), 10.0f);
        auto* hinge = weight->AddComponent<HingeJoint>();
        hinge->anchor = {0.0f, 0.5f, 0.0f};
        hinge->breakForce = c.breakForce;
        auto* counter = weight->AddComponent<BreakCounter>();

        Simulate(1.0f);

        EXPECT_EQ(counter->breaks, c.breaks ? 1 : 0);
        // The component is looked up again instead of using the hinge pointer, which is no longer
        // valid once the joint has broken.
        EXPECT_EQ(weight->GetComponent<HingeJoint>() == nullptr, c.breaks) << "a broken joint is destroyed";
        if (c.breaks) {
            // The callback reports the joint's break force, 50, and not the load of about 98 N
            // that exceeded it.
            EXPECT_EQ(counter->lastForce, c.breakForce);
            // There is no ground here: a free fall of 1 s covers about 4.9 m, from y = 5 to
            // roughly 0.1.
            EXPECT_LT(weight->transform().position().y, 1.0f) << "falls once free";
        } else {
            EXPECT_NEAR(weight->transform().position().y, 5.0f, 0.05f);
        }
    }
}

TEST_F(JointTest, ConnectedMassScaleZeroLeavesTheConnectedBodyAlone) {
    struct Case {
        float scale;
        bool carMoves;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.scale);
        engine::World::Get().Reset();
        Object* car = Box("Car", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, 100.0f);
        car->GetComponent<Rigidbody>()->useGravity = false;
        Object* door = Box("Door", {1.5f, 1.0f, 0.0f}, {1.0f, 0.8f, 0.1f}, 50.0f);
        door->GetComponent<Rigidbody>()->useGravity = false;
        auto* hinge = door->AddComponent<HingeJoint>();
        hinge->connectedBody = car->GetComponent<Rigidbody>();
        // The door's left edge at x = 1.5 - 0.5 = 1 meets the car's right side, half of its 2 m
        // width.
        hinge->anchor = {-0.5f, 0.0f, 0.0f};
        hinge->axis = {0.0f, 1.0f, 0.0f};
        hinge->connectedMassScale = c.scale;
        Simulate(0.02f);

        // The push points straight away from the hinge, so the joint has to take it up. With scale
        // 1 the two bodies share the momentum: 50 * 5 / 150 is about 1.7 m/s for the car, well
        // above the 0.5 tested.
        door->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
        Simulate(0.2f);

        const float carSpeed = glm::length(car->GetComponent<Rigidbody>()->velocity());
        if (c.carMoves) EXPECT_GT(carSpeed, 0.5f);
        else EXPECT_LT(carSpeed, 1e-4f);
        const glm::vec3 hingeOnDoor = door->transform().TransformPoint(hinge->anchor);
        const glm::vec3 hingeOnCar = car->transform().TransformPoint({1.0f, 0.0f, 0.0f});
        EXPECT_LT(glm::length(hingeOnDoor - hingeOnCar), 0.05f) << "the door stays on its hinge either way";
    }
}

TEST_F(JointTest, FixedJointCarriesItsBodyAlong) {
    Object* car = Box("Car", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, 1000.0f);
    auto* carBody = car->GetComponent<Rigidbody>();
    carBody->useGravity = false;
    // The chassis box reaches up to y = 0.75 and the car's box down to 0.5, so they overlap. The
    // offset check below would also fail if contact pushed them apart.
    Object* chassis = Box("ChassisJoint", {0.0f, 0.5f, 0.0f}, glm::vec3(0.5f), 50.0f);
    chassis->AddComponent<engine::FixedJoint>()->connectedBody = carBody;
    Simulate(0.02f);

    carBody->SetVelocity({0.0f, 0.0f, 10.0f});
    carBody->SetAngularVelocity({0.0f, 1.0f, 0.0f});
    Simulate(1.0f);

    // Measured in the car's own space, the offset doesn't depend on how far the car drove or
    // turned. It must stay at the starting value, 0.5 - 1 = -0.5 in y.
    const glm::vec3 offset = car->transform().InverseTransformPoint(chassis->transform().position());
    EXPECT_NEAR(offset.x, 0.0f, 0.05f);
    EXPECT_NEAR(offset.y, -0.5f, 0.05f);
    EXPECT_NEAR(offset.z, 0.0f, 0.05f);
    EXPECT_GT(car->transform().position().z, 5.0f);
}

}  // namespace
