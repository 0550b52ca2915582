// Denting a car body where it is hit, and repairing it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Object;

// A 2 x 1 x 4 m box of a car, its front face at z = 2 with a vertex every
// 0.25 m, floating still; its body mesh and collider dent, and a lamp on the
// front is a loose node. Impacts are handed to the denting as the collision
// hook hands them: the averaged impact in car space during the call.
class BodyDamageTest : public DummyTest {
protected:
    void SetUp() override {
        DummyTest::SetUp();
        Object* car = Object::Create("Car");
        // Inactive during assembly, so the components wake up with their meshes, colliders and
        // nodes already set.
        car->SetActive(false);
        car->transform().SetPosition({3.0f, 1.0f, -2.0f});
        // Placed off the origin and turned by 30 degrees, so that mixing up car space and world
        // space shows in the results.
        car->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 30.0f, 0.0f}));
        auto* rb = car->AddComponent<engine::Rigidbody>();
        rb->useGravity = false;
        rb->mass = 1000.0f;
        hook = car->AddComponent<CarControllerV3>();
        Object* body = Object::Create("Body", &car->transform());
        renderer = body->AddComponent<engine::MeshRenderer>();
        // Eight divisions of the 2 m width give the 0.25 m spacing, which puts vertices exactly at
        // x = 0, 0.5 and 1 for the cases below.
        renderer->sharedMesh = engine::MeshBuilder::Box({2.0f, 1.0f, 4.0f}, 8);
        collider = body->AddComponent<engine::MeshCollider>();
        // Made from the same vertices in the same order as the mesh, so one index is valid for
        // both.
        collider->SetMesh({renderer->sharedMesh->positions(), renderer->sharedMesh->triangles()});
        lamp = Object::Create("Lamp", &car->transform());
        lamp->transform().SetLocalPosition({0.0f, 0.0f, 1.9f});
        damage = car->AddComponent<VehicleBodyDamage>();
        damage->meshes = {renderer};
        damage->colliders = {collider};
        damage->nodes = {lamp};
        damage->maxVertexFracture = 0.0f;  // no roughness: the depths are exact
        car->SetActive(true);
        hook->centerOfMass = glm::vec3(0.0f, -0.2f, 0.1f);
        Simulate(0.04f);
        // The baselines are taken after the car has run for a moment and before any hit; later
        // checks measure against them.
        original = Vertices();
        originalCollider = collider->mesh().vertices;
    }

    // One impact at a point of the car (car space) with a velocity (car axes, m/s).
    void Hit(const glm::vec3& point, const glm::vec3& velocity) {
        // ProcessImpact takes no arguments, so the impact is placed in the hook's fields first.
        // Calling it directly leaves the physics step out, and the dent is there on return.
        hook->m_sumImpactPosition = point;
        hook->m_sumImpactVelocity = velocity;
        damage->ProcessImpact();
    }

    // Returns a copy, so a list taken before a hit does not change with the mesh.
    std::vector<glm::vec3> Vertices() const { return renderer->mesh()->positions(); }

    // Looks among the undamaged positions, so a vertex can still be named by its old place after
    // it was dented. If several share the place, the first is returned; if none does, the test is
    // marked as failed and goes on with index 0.
    size_t IndexOf(const glm::vec3& vertex) const {
        for (size_t i = 0; i < original.size(); ++i) {
            if (glm::distance(original[i], vertex) < 1e-4f) return i;
        }
        ADD_FAILURE() << "no vertex there";
        return 0;
    }

    // The largest distance of a vertex from its own starting point. It pairs vertices by index and
    // so relies on denting to keep their number and order.
    float FurthestMove() const {
        const std::vector<glm::vec3> now = Vertices();
        float most = 0.0f;
        for (size_t i = 0; i < now.size(); ++i) most = std::max(most, glm::distance(now[i], original[i]));
        return most;
    }

    CarControllerV3* hook = nullptr;
    VehicleBodyDamage* damage = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshCollider* collider = nullptr;
    Object* lamp = nullptr;
    std::vector<glm::vec3> original;
    std::vector<glm::vec3> originalCollider;
};

// The dent is 0.02 m for each m/s at the contact and falls off in a straight line to zero at the 1
// m radius: 25 m/s give 0.5 m, and half of that at 0.5 m.
TEST_F(BodyDamageTest, AHitPushesTheBodyInWhereItLandsFallingOffWithDistance) {
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    const std::vector<glm::vec3> now = Vertices();
    struct Case {
        const char* what;
        glm::vec3 vertex;
        glm::vec3 moved;
    };
    const Case cases[] = {
        {"at the contact: 25 m/s dent 0.5 m", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -0.5f}},
        {"half the radius away: half as deep", {0.5f, 0.0f, 2.0f}, {0.0f, 0.0f, -0.25f}},
        {"exactly at the radius: untouched", {1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}},
        {"the back of the car: untouched", {0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t i = IndexOf(c.vertex);
        EXPECT_LT(glm::distance(now[i] - original[i], c.moved), 1e-4f);
    }
    EXPECT_GT(damage->meshDamage(), 0.0f);
    const auto bounds = renderer->mesh()->bounds();
    // The nearest corners are about 1.12 m from the contact, outside the radius, so the bounds
    // keep their z of 2.
    EXPECT_NEAR(bounds.max().z, 2.0f, 1e-4f) << "the corners of the face still reach out";
}

TEST_F(BodyDamageTest, NoVertexEverEndsFurtherThanTheLimitAndRoughnessIsAddedInTheRadiusOnly) {
    damage->maxVertexFracture = 0.1f;
    // Repeated hits in one place pile up, with roughness on top, so the limit has to hold for the
    // sum and not just for a single hit.
    for (int i = 0; i < 20; ++i) Hit({0.3f, 0.2f, 2.0f}, {0.0f, -5.0f, -40.0f});
    EXPECT_LE(FurthestMove(), damage->maxDisplacement + 1e-4f);
    // The limit must also be reached; otherwise the check above could pass because the dents were
    // too small.
    EXPECT_GT(FurthestMove(), damage->maxDisplacement - 1e-3f);
    // Compared exactly: roughness must not touch a vertex outside the radius at all.
    EXPECT_EQ(Vertices()[IndexOf({0.0f, 0.0f, -2.0f})], original[IndexOf({0.0f, 0.0f, -2.0f})]);
}

TEST_F(BodyDamageTest, ASlowImpactChangesNothing) {
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f});  // not faster than minVelocity
    EXPECT_EQ(Vertices(), original);
    EXPECT_EQ(damage->meshDamage(), 0.0f);
    EXPECT_EQ(lamp->transform().localPosition(), glm::vec3(0.0f, 0.0f, 1.9f));
}

// Changing a collider's shape must not shift the centre of mass set on the hook, neither at the
// hit nor in the steps after it.
TEST_F(BodyDamageTest, TheColliderDentsWithTheBodyAndKeepsTheCarsCentreOfMass) {
    engine::Rigidbody* body = hook->body();
    const glm::vec3 com = body->centerOfMass();
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    const float first = damage->colliderDamage();
    const size_t i = IndexOf({0.0f, 0.0f, 2.0f});
    EXPECT_LT(glm::distance(collider->mesh().vertices[i], originalCollider[i] + glm::vec3(0.0f, 0.0f, -0.5f)), 1e-4f);
    EXPECT_EQ(body->centerOfMass(), com);
    // A weaker hit on the back, where the first left no dent, so the two amounts differ and can be
    // told apart.
    Hit({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_NE(damage->colliderDamage(), first) << "the latest impact only";
    // The sum works because mesh and collider have the same vertices, so one impact gives both the
    // same damage.
    EXPECT_NEAR(damage->meshDamage(), first + damage->colliderDamage(), 1e-4f) << "the body's damage adds up";
    Simulate(0.1f);
    EXPECT_EQ(body->centerOfMass(), com);
}

// A node gets half the vertex displacement: 0.5 m becomes 0.25 m, and the lamp, 0.1 m from the
// contact, receives 0.9 of that, 0.225 m.
TEST_F(BodyDamageTest, NodesMoveHalfAsFarAndTwistWithinTheLimitPerImpact) {
    damage->maxVertexFracture = 0.1f;
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    const glm::vec3 moved = lamp->transform().localPosition() - glm::vec3(0.0f, 0.0f, 1.9f);
    // 0.25 m along the impact, 90 % of it this close to the contact, plus the roughness.
    EXPECT_NEAR(moved.z, -0.225f, 0.1f);
    // The lamp started without rotation, so its local angles are the twist itself. They are mapped
    // to signed values first, because a twist of -5 degrees reads 355 and would break the limit.
    const glm::vec3 twist = VehicleBodyDamage::AnglesToVector(lamp->transform().localEulerAngles());
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(twist[axis]), damage->maxNodeRotation + 1e-3f);
    EXPECT_GT(glm::length(twist), 0.0f);
    const float once = damage->nodeDamage();
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    EXPECT_GT(damage->nodeDamage(), once);
}

// Angles above 180 have 360 taken off, so 270 becomes -90 and 180.5 becomes -179.5, while exactly
// 180 stays positive.
TEST(BodyDamageAngles, EngineAnglesMapIntoPlusMinus180) {
    EXPECT_EQ(VehicleBodyDamage::AnglesToVector({270.0f, 180.0f, 10.0f}), glm::vec3(-90.0f, 180.0f, 10.0f));
    EXPECT_EQ(VehicleBodyDamage::AnglesToVector({359.0f, 0.0f, 180.5f}), glm::vec3(-1.0f, 0.0f, -179.5f));
}

TEST_F(BodyDamageTest, ARepairWalksTheBodyBackFrameByFrameThenSnapsNodesAndColliders) {
    damage->maxVertexFracture = 0.1f;
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    // An ASSERT, because without a deep dent the frame count below would mean nothing.
    ASSERT_GT(FurthestMove(), 0.4f);
    damage->Repair();
    EXPECT_TRUE(damage->isRepairing());
    float previous = FurthestMove();
    int frames = 0;
    // The cap of 1000 frames turns a repair that does not finish into a failure instead of an
    // endless loop.
    while (damage->isRepairing() && frames < 1000) {
        Simulate(0.02f);
        ++frames;
        const float now = FurthestMove();
        // The deepest dent may not grow from one frame to the next, nor shrink by more than 0.1
        // m/s x 0.02 s = 0.002 m.
        EXPECT_GE(previous - now, -1e-5f);
        EXPECT_LE(previous - now, 0.1f * 0.02f + 1e-5f) << "vertexRepairRate per second";
        previous = now;
    }
    EXPECT_FALSE(damage->isRepairing());
    // 0.5 m at 0.002 m a frame is 250 frames; the roughness can change the depth, so the bound is
    // lower.
    EXPECT_GT(frames, 200) << "about 0.5 m at 0.1 m a second";
    // The mesh may stop short by up to one frame's step, whereas the lamp and the collider must be
    // back exactly.
    EXPECT_LT(FurthestMove(), 0.002f);
    EXPECT_EQ(damage->meshDamage(), 0.0f);
    EXPECT_EQ(damage->nodeDamage(), 0.0f);
    EXPECT_EQ(lamp->transform().localPosition(), glm::vec3(0.0f, 0.0f, 1.9f));
    EXPECT_EQ(collider->mesh().vertices, originalCollider);
}

TEST_F(BodyDamageTest, TheRepairKeyStartsARepairThatStandsStillWhileTheGameIsPaused) {
    engine::InputSystem::Install();
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    const float dented = FurthestMove();
    engine::Time::SetTimeScale(0.0f);
    engine::Input::InjectKey("R", true);
    Simulate(0.02f);
    // The key is let go before the long wait, so the repair has to go on without it.
    engine::Input::InjectKey("R", false);
    Simulate(0.5f);
    EXPECT_TRUE(damage->isRepairing());
    // Half a second passes in the pause: the key press was taken, but the walk back follows game
    // time and has not begun.
    EXPECT_EQ(FurthestMove(), dented);
    engine::Time::SetTimeScale(1.0f);
    Simulate(0.5f);
    EXPECT_LT(FurthestMove(), dented);
}

// With nothing to walk back, the repair must still finish by itself and not stay in the repairing
// state.
TEST_F(BodyDamageTest, RepairingAnUndamagedCarEndsInTheFirstFrame) {
    damage->Repair();
    Simulate(0.02f);
    EXPECT_FALSE(damage->isRepairing());
}

// No frame runs after the switch, so everything is put back inside SetEnabled, and exactly,
// without the gradual walk of a repair.
TEST_F(BodyDamageTest, SwitchingTheDentingOffRestoresTheUndamagedCarAtOnce) {
    damage->maxVertexFracture = 0.1f;
    Hit({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -25.0f});
    damage->SetEnabled(false);
    EXPECT_EQ(Vertices(), original);
    EXPECT_EQ(collider->mesh().vertices, originalCollider);
    EXPECT_EQ(lamp->transform().localPosition(), glm::vec3(0.0f, 0.0f, 1.9f));
    EXPECT_EQ(lamp->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(damage->meshDamage(), 0.0f);
}

TEST_F(BodyDamageTest, TheHooksPublishedImpactsDentTheBody) {
    // A hand-fed collision with the front at 25 m/s, published at the end of a step.
    engine::Collision c;
    // A collision is given in world space, so the car's front and its axes are converted with its
    // transform; the hook has to turn them back.
    c.relativeVelocity = hook->transform().TransformDirection({0.0f, 0.0f, -25.0f});
    c.contacts.push_back({hook->transform().TransformPoint({0.0f, 0.0f, 2.0f}),
                          hook->transform().TransformDirection({0.0f, 0.0f, -1.0f}), 0.0f, collider, nullptr});
    Simulate(0.3f);
    hook->OnCollisionEnter(c);
    EXPECT_EQ(Vertices(), original) << "not before the end of the step";
    // One more step lets the hook publish what it collected, and the dent follows without a direct
    // call to ProcessImpact.
    Simulate(0.02f);
    // The full dent at the contact is 0.5 m, as roughness is off in the fixture.
    EXPECT_GT(FurthestMove(), 0.45f);
}

}  // namespace
