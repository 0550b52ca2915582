/*
 * Checks how an explosion's push depends on distance, on the lift and on which colliders a query
 * returns. Each test places weightless 2 kg balls, steps the world, applies the force and steps
 * again. The velocity read after that second step is the impulse divided by the mass.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace {

using engine::Object;
using engine::Rigidbody;

class ExplosionTest : public PhysicsTest {
protected:
    // A small weightless ball of 2 kg; its push after one step shows the impulse.
    static Rigidbody* Ball(const glm::vec3& at) {
        Object* o = engine::Object::Create("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = 2.0f;
        body->useGravity = false;
        return body;
    }
};

TEST_F(ExplosionTest, PushFallsLinearlyToTheRadius) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float upwards;
        glm::vec3 push;  // m/s after one step: 100 N for 0.02 s on 2 kg is 1 m/s at full strength
    };
    // The lifted case lowers the centre to (0, -5, 0) for the direction alone, giving (0.7071,
    // 0.7071, 0). The strength still comes from the true distance, 5 of 10 m, so each axis gets
    // 0.5 * 0.7071 = 0.3536.
    const Case cases[] = {
        {"at the centre: full, straight up", {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 1.0f, 0.0f}},
        {"half the radius: half, away", {5.0f, 0.0f, 0.0f}, 0.0f, {0.5f, 0.0f, 0.0f}},
        {"half the radius, lifted from 5 m below", {5.0f, 0.0f, 0.0f}, 5.0f, {0.3536f, 0.3536f, 0.0f}},
        {"outside the radius: nothing", {0.0f, 0.0f, 12.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        Rigidbody* ball = Ball(c.at);
        Simulate(0.02f);
        ball->AddExplosionForce(100.0f, glm::vec3(0.0f), 10.0f, c.upwards);
        Simulate(0.02f);
        const glm::vec3 v = ball->velocity();
        EXPECT_NEAR(v.x, c.push.x, 1e-3f);
        EXPECT_NEAR(v.y, c.push.y, 1e-3f);
        EXPECT_NEAR(v.z, c.push.z, 1e-3f);
    }
}

TEST_F(ExplosionTest, EveryColliderInTheSpherePushesItsOwnObjectsBody) {
    // Three 2 kg bodies at the same distance: one collider, two colliders on
    // the body's object, and a collider on a child object only.
    Rigidbody* single = Ball({4.0f, 0.0f, 0.0f});
    Rigidbody* twice = Ball({-4.0f, 0.0f, 0.0f});
    twice->gameObject().AddComponent<engine::BoxCollider>()->size = glm::vec3(0.1f);
    Rigidbody* parent = Ball({0.0f, 0.0f, 4.0f});
    // With the parent's own sphere off, the query can reach this body through the child's collider
    // alone.
    parent->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Object* child = Object::Create("Child", &parent->transform());
    child->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    Simulate(0.02f);

    const std::vector<engine::Collider*> reached = engine::Physics::OverlapSphere(glm::vec3(0.0f), 8.0f);
    // One collider from single, two from twice and the child's one; the parent's disabled sphere
    // doesn't count.
    ASSERT_EQ(reached.size(), 4u);
    for (engine::Collider* c : reached) {
        // GetComponent looks on the collider's own object, so the child yields null and its parent
        // gets no push, while twice is pushed once per collider.
        if (auto* body = c->gameObject().GetComponent<Rigidbody>()) body->AddExplosionForce(100.0f, {}, 8.0f);
    }
    EXPECT_EQ(child->GetComponent<engine::SphereCollider>()->attachedRigidbody(), parent)
        << "the child's collider still knows its body";
    Simulate(0.02f);

    const float once = glm::length(single->velocity());
    // At 4 m of an 8 m radius half the strength is left: 100 N * 0.5 * 0.02 s / 2 kg = 0.5 m/s.
    EXPECT_NEAR(once, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(twice->velocity()), 2.0f * once, 1e-3f);
    EXPECT_EQ(parent->velocity(), glm::vec3(0.0f));
}

}  // namespace
