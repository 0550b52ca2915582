/*
 * Covers the Rigidbody's behaviour: force modes, refusal of bad numbers, transform changes between
 * steps, bodies added and destroyed while running, interpolation and repeatability. Most tests
 * take a weightless body from Floating, so that its motion follows from the velocity alone, and
 * compare positions after a known number of steps. Values set on the body or its transform take
 * part in the next step. Tests that loop over cases reset the world first, which ends the life of
 * the previous case's objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::ForceMode;
using engine::Object;
using engine::Rigidbody;

class RigidbodyTest : public PhysicsTest {
protected:
    static Rigidbody* Floating(const glm::vec3& at, float mass = 2.0f) {
        // The mass must be above 0: otherwise Box adds no Rigidbody and the lines below would use
        // a null pointer.
        Rigidbody* body = Box("Floating", at, glm::vec3(1.0f), mass)->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0.0f;
        return body;
    }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    // 10 units on a 2 kg body for one 0.02 s step.
    struct Case {
        ForceMode mode;
        float speed;
    };
    // Force gives 10 / 2 * 0.02 = 0.1 m/s and Acceleration leaves out the mass, 10 * 0.02 = 0.2.
    // Impulse leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::World::Get().Reset();
        Rigidbody* body = Floating({0.0f, 0.0f, 0.0f});
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Simulate(0.02f);
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-4f);
        Simulate(0.02f);
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-4f) << "a force lasts one step";
    }
}

TEST_F(RigidbodyTest, NonFiniteInputIsRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> call;
    };
    const Case cases[] = {
        {"velocity", [&](Rigidbody& b) { b.SetVelocity({nan, 0.0f, 0.0f}); }},
        {"angular velocity", [&](Rigidbody& b) { b.SetAngularVelocity({0.0f, inf, 0.0f}); }},
        {"force", [&](Rigidbody& b) { b.AddForce({0.0f, 0.0f, -inf}, ForceMode::Impulse); }},
        {"force position", [&](Rigidbody& b) { b.AddForceAtPosition({1.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f}); }},
        {"explosion", [&](Rigidbody& b) { b.AddExplosionForce(nan, {}, 5.0f); }},
        {"centre of mass", [&](Rigidbody& b) { b.SetCenterOfMass({0.0f, inf, 0.0f}); }},
        {"mass", [&](Rigidbody& b) { b.SetMass(-1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Cleared for each case, so that a line logged by an earlier one can't satisfy the checks
        // below.
        engine::Log::Clear();
        Rigidbody* body = Floating({0.0f, 0.0f, 0.0f});
        // A known motion to preserve: after the refused call the body must still cover 1 m/s * 0.1
        // s = 0.1 m.
        body->SetVelocity({1.0f, 0.0f, 0.0f});
        c.call(*body);
        EXPECT_TRUE(engine::Log::Contains("[Rigidbody] Floating: "));
        EXPECT_TRUE(engine::Log::Contains("refused"));
        Simulate(0.1f);
        EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
        EXPECT_NEAR(body->transform().position().x, 0.1f, 1e-4f);
        EXPECT_TRUE(std::isfinite(body->angularVelocity().y));
    }
}

TEST_F(RigidbodyTest, NonFinitePositionOfTheTransformIsRefused) {
    Rigidbody* body = Floating({0.0f, 0.0f, 0.0f});
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Simulate(0.1f);
    // The body is at x = 0.1 by now. After the refusal it goes on from there and reaches 0.2,
    // which also overwrites the bad value in the transform.
    body->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    Simulate(0.1f);
    EXPECT_TRUE(engine::Log::Contains("[Rigidbody] Floating: position refused"));
    EXPECT_NEAR(body->transform().position().x, 0.2f, 1e-4f) << "physics carries on from its own pose";
}

TEST_F(RigidbodyTest, PointVelocityAddsTheSpin) {
    Rigidbody* body = Floating({0.0f, 0.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f, 1.0f});
    body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    // The spin adds (0, 2, 0) x (1, 0, 0) = (0, 0, -2) at this point. No step runs in between, so
    // the velocities just set are readable at once.
    const glm::vec3 v = body->GetPointVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, -1.0f, 1e-5f) << "1 m/s forward less 2 rad/s times 1 m";
}

TEST_F(RigidbodyTest, TimeScaleZeroStepsNothing) {
    Ground();
    Object* box = Box("Box", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    Simulate(0.2f);
    const glm::vec3 held = box->transform().position();
    engine::Time::SetTimeScale(0.0f);
    // Thirty frames of 1/60 s would be 25 steps at normal speed, so the falling box would visibly
    // move if any of them ran.
    for (int i = 0; i < 30; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(box->transform().position(), held);
    // The scale is global and must be back at 1 before Simulate can move anything again.
    engine::Time::SetTimeScale(1.0f);
    Simulate(0.1f);
    EXPECT_LT(box->transform().position().y, held.y);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformPutsItThereKeepingItsSpeed) {
    Rigidbody* body = Floating({0.0f, 0.0f, 0.0f});
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Simulate(0.1f);
    // The new position replaces the 0.1 m already covered, and the kept speed adds 0.1 m from x =
    // 0. An ignored move would end at x = 0.2.
    body->transform().SetPosition({0.0f, 10.0f, 0.0f});
    Simulate(0.1f);
    EXPECT_NEAR(body->transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(body->transform().position().y, 10.0f, 1e-4f);
}

// A part of a car breaks off: it gets a body of its own and falls; repaired, it
// loses the body and its collider belongs to the car again.
TEST_F(RigidbodyTest, BodyAddedAndDestroyedAtRunTimeTakesItsCollidersAlong) {
    Ground();
    Object* car = Box("Car", {0.0f, 3.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, 1000.0f);
    auto* carBody = car->GetComponent<Rigidbody>();
    // A kinematic car isn't moved by gravity, which allows the exact comparison with y = 3 further
    // down.
    carBody->SetKinematic(true);
    Object* door = Object::Create("Door", &car->transform());
    door->transform().SetLocalPosition({1.2f, 0.0f, 0.0f});
    auto* doorCollider = door->AddComponent<BoxCollider>();
    doorCollider->size = {0.2f, 0.8f, 1.0f};
    Simulate(0.04f);
    EXPECT_EQ(doorCollider->attachedRigidbody(), carBody);

    auto* doorBody = door->AddComponent<Rigidbody>();
    doorBody->mass = 50.0f;
    door->transform().SetParent(nullptr);
    // Checked without a step in between: the collider has to change its body as soon as the
    // Rigidbody is added.
    EXPECT_EQ(doorCollider->attachedRigidbody(), doorBody);
    // The door's underside drops 2.6 m, which takes about 0.73 s. It then stands at half its
    // height of 0.8, which is y = 0.4.
    Simulate(1.5f);
    EXPECT_NEAR(door->transform().position().y, 0.4f, 0.05f) << "fell and stands on the ground";
    EXPECT_EQ(car->transform().position().y, 3.0f);

    door->transform().SetParent(&car->transform());
    door->transform().SetLocalPosition({1.2f, 0.0f, 0.0f});
    // Clears any turn picked up in the fall. The first argument of the quaternion is w, so this is
    // no rotation.
    door->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The steps after this call let the destruction take effect before the collider's owner is
    // checked; doorBody must not be used any more.
    Object::Destroy(doorBody);
    Simulate(0.04f);
    EXPECT_EQ(doorCollider->attachedRigidbody(), carBody);
    car->transform().SetPosition({5.0f, 3.0f, 0.0f});
    Simulate(0.04f);
    engine::RaycastHit hit;
    // The car now spans x from 4 to 6 and the door sits at 5 + 1.2 = 6.2, so a ray down at 6.2
    // misses the car's own box.
    ASSERT_TRUE(engine::Physics::Raycast({6.2f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit)) << "carried by the car again";
    EXPECT_EQ(hit.collider, doorCollider);
    EXPECT_EQ(hit.rigidbody, carBody);
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsAPoseBetweenTheLastTwoSteps) {
    Rigidbody* smooth = Floating({0.0f, 0.0f, 0.0f});
    smooth->interpolate = true;
    // Placed 5 m to the side so that the two bodies don't touch; it shows the pose of the last
    // step, without blending.
    Rigidbody* plain = Floating({0.0f, 0.0f, 5.0f});
    for (Rigidbody* b : {smooth, plain}) b->SetVelocity({10.0f, 0.0f, 0.0f});

    // Frames of half a step: a step every other frame, each moving 0.2 m.
    engine::World& world = engine::World::Get();
    world.Frame(0.01f);
    world.Frame(0.01f);
    EXPECT_NEAR(plain->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(smooth->transform().position().x, 0.0f, 1e-4f) << "at the step: the pose before it";
    world.Frame(0.01f);
    EXPECT_NEAR(plain->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(smooth->transform().position().x, 0.1f, 1e-4f) << "half a step later: half way";
    world.Frame(0.01f);
    world.Frame(0.01f);
    // Five frames make 0.05 s: two steps at x = 0.2 and 0.4, plus half a step, so the blend lies
    // midway at 0.3.
    EXPECT_NEAR(smooth->transform().position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(smooth->velocity().x, 10.0f, 1e-4f) << "the blend never feeds back into physics";
}

TEST_F(RigidbodyTest, SameSceneTwiceGivesBitIdenticalTransforms) {
    // The reset and the seed belong inside the run, so that both runs start from the same world
    // and the same random sequence.
    auto run = [this]() {
        engine::World::Get().Reset();
        engine::Random::Seed(3);
        Ground();
        std::vector<Object*> boxes;
        for (int i = 0; i < 20; ++i) {
            // Braces evaluate their values from left to right, so x is drawn before z on every
            // compiler. The spacing of 1.1 leaves a gap of 0.1 between the boxes at the start.
            boxes.push_back(Box("Crate", {engine::Random::Range(-1.0f, 1.0f), 0.5f + 1.1f * i,
                                          engine::Random::Range(-1.0f, 1.0f)},
                                glm::vec3(1.0f), 5.0f));
        }
        Simulate(1.0f);
        for (Object* b : boxes) b->GetComponent<Rigidbody>()->AddExplosionForce(4000.0f, {0.5f, 0.0f, 0.0f}, 30.0f, 1.0f);
        Simulate(2.0f);
        // Poses are copied out as plain values, because the second run's reset destroys the boxes
        // of the first.
        std::vector<glm::vec3> poses;
        for (Object* b : boxes) {
            poses.push_back(b->transform().position());
            poses.push_back(b->transform().eulerAngles());
        }
        return poses;
    };
    const std::vector<glm::vec3> first = run();
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Bytes are compared because == would accept 0.0 and -0.0 as equal and would reject two
        // identical NaN values.
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(glm::vec3)), 0) << "value " << i;
    }
}

}  // namespace
