#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::Object;
using engine::Rigidbody;

class ContactTest : public PhysicsTest {};

// The closed mesh of a box of the given size centred on the origin.
struct ColliderMeshOfABox {
    explicit ColliderMeshOfABox(const glm::vec3& size) {
        for (int i = 0; i < 8; ++i) {
            mesh.vertices.push_back(0.5f * glm::vec3(i & 1 ? size.x : -size.x, i & 2 ? size.y : -size.y, i & 4 ? size.z : -size.z));
        }
        mesh.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    }
    engine::ColliderMesh mesh;
};

TEST_F(ContactTest, BoxDroppedOnTheGroundEntersOnceThenStays) {
    Object* ground = Ground();
    Object* box = Box("Box", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    auto* boxLog = box->AddComponent<ContactRecorder>();
    auto* groundLog = ground->AddComponent<ContactRecorder>();

    Simulate(6.0f);  // long enough for the box to fall asleep on the ground

    // Story() folds a run of stays into one word, so the text does not depend on how many steps
    // the box lay there. A lost or repeated contact while it falls asleep would add an "exit" or a
    // second "enter".
    EXPECT_EQ(boxLog->Story(), "enter stay");
    EXPECT_EQ(groundLog->Story(), "enter stay");
    // The box is 1 high and the ground's top lies at 0, so its centre comes to rest at 0.5.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);

    // Falling 1.5 m gives about 5.4 m/s; the ground sees the box coming down,
    // the box sees the ground coming up at it.
    const engine::Collision& hit = boxLog->First("enter")->collision;
    EXPECT_EQ(hit.gameObject, ground);
    // The ground has no body, so the field is null here, while the ground's own record names the
    // box's body below.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(glm::length(glm::vec2(hit.relativeVelocity.x, hit.relativeVelocity.z)), 0.0f, 1e-3f);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points from the other collider towards the object that gets the call: up for the
    // box, down for the ground. A separation above 0 would mean a gap between the two.
    for (const engine::ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
        EXPECT_LE(p.separation, 0.0f);
        EXPECT_EQ(p.thisCollider, box->GetComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, ground->GetComponent<BoxCollider>());
    }
    const engine::Collision& seenByGround = groundLog->First("enter")->collision;
    EXPECT_EQ(seenByGround.gameObject, box);
    EXPECT_EQ(seenByGround.rigidbody, box->GetComponent<Rigidbody>());
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_NEAR(seenByGround.contacts.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest, BoxSlidingOffTheGroundExitsOnce) {
    Ground(4.0f);
    // Starts with its underside exactly at height 0, already touching, so the enter comes from
    // resting contact and not from a fall.
    Object* box = Box("Box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
    auto* log = box->AddComponent<ContactRecorder>();
    box->GetComponent<Rigidbody>()->SetVelocity({8.0f, 0.0f, 0.0f});

    Simulate(3.0f);

    EXPECT_EQ(log->Story(), "enter stay exit");
    // Guards the story above: an exit could also come from a small hop, but a height below -2 is
    // only reached past the edge.
    EXPECT_LT(box->transform().position().y, -2.0f) << "the box fell past the edge";
}

// A box flying into a wall as a car drives into one: the wall pushes back
// against the motion, and the other side (the wall) comes at the box.
TEST_F(ContactTest, FastBoxHittingAWallSeesNormalAndVelocityAgainstItsMotion) {
    Object* wall = Box("Wall", {0.0f, 1.0f, 6.0f}, {6.0f, 4.0f, 1.0f}, 0.0f);
    Object* box = Box("Box", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f), 1200.0f);
    auto* body = box->GetComponent<Rigidbody>();
    // Without gravity the box flies level at height 1, and its velocity along z is still 20 when
    // it hits.
    body->useGravity = false;
    body->SetVelocity({0.0f, 0.0f, 20.0f});
    auto* boxLog = box->AddComponent<ContactRecorder>();
    auto* wallLog = wall->AddComponent<ContactRecorder>();

    // The box's front starts at 0.5 and the wall's face is at 6 - 0.5 = 5.5. The gap of 5 takes
    // 0.25 s at 20 m/s, so half a second includes the hit.
    Simulate(0.5f);

    ASSERT_EQ(boxLog->Count("enter"), 1);
    const engine::Collision& hit = boxLog->First("enter")->collision;
    EXPECT_NEAR(hit.relativeVelocity.z, -20.0f, 0.5f);
    for (const engine::ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.z, -1.0f, 1e-3f);
        // Negating the relative velocity gives the box's own motion, about +20 along z. Its
        // product with the normal of -1 is about -20, well below the bound of -10.
        EXPECT_NEAR(p.point.z, 5.5f, 0.3f) << "on the wall's face";
        // The hook reads an approach as a negative speed along the normal.
        EXPECT_LT(glm::dot(-hit.relativeVelocity, p.normal), -10.0f);
    }
    ASSERT_EQ(wallLog->Count("enter"), 1);
    EXPECT_NEAR(wallLog->First("enter")->collision.relativeVelocity.z, 20.0f, 0.5f);
    EXPECT_LT(box->transform().position().z, 5.5f) << "the box did not pass through";
}

// A car's body is a convex hull, whose contacts begin a hand's breadth short
// of what it meets: a step that ends inside that gap already holds the car
// back (the solver lets it close only the gap), and the touch comes a step
// later. The hit must still report the speed the car came in at, whatever
// gap the last whole step left; each row is that gap in metres.
TEST_F(ContactTest, AHullHittingAWallReportsTheSpeedItCameInAtWhateverGapTheStepBeforeLeft) {
    ColliderMeshOfABox hull({1.8f, 1.4f, 4.5f});
    for (const float gap : {0.01f, 0.03f, 0.06f, 0.1f, 0.15f, 0.25f, 0.35f}) {
        SCOPED_TRACE("gap " + std::to_string(gap) + " m");
        // 20 m/s is 0.4 m a step: ten whole steps, then the gap.
        Object* wall = Box("Wall", {0.0f, 1.0f, 2.25f + 10 * 0.4f + gap + 0.5f}, {6.0f, 4.0f, 1.0f}, 0.0f);
        wall->isStatic = true;
        Object* car = Object::Create("Car");
        car->transform().SetPosition({0.0f, 1.0f, 0.0f});
        ASSERT_TRUE(car->AddComponent<engine::MeshCollider>()->SetMesh(hull.mesh));
        auto* body = car->AddComponent<Rigidbody>();
        body->mass = 1450.0f;
        body->continuous = true;
        body->useGravity = false;
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        auto* carLog = car->AddComponent<ContactRecorder>();
        auto* wallLog = wall->AddComponent<ContactRecorder>();

        Simulate(0.5f);

        ASSERT_EQ(carLog->Count("enter"), 1);
        EXPECT_NEAR(carLog->First("enter")->collision.relativeVelocity.z, -20.0f, 0.5f);
        ASSERT_EQ(wallLog->Count("enter"), 1);
        EXPECT_NEAR(wallLog->First("enter")->collision.relativeVelocity.z, 20.0f, 0.5f);
        engine::World::Get().Reset();
    }
}

TEST_F(ContactTest, ChildColliderTellsItsObjectAndTheBody) {
    Object* wall = Box("Wall", {0.0f, 1.0f, 6.0f}, {6.0f, 4.0f, 1.0f}, 0.0f);
    Object* car = Box("Car", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 2.0f}, 1000.0f);
    Object* bumper = Object::Create("Bumper", &car->transform());
    // The bumper's centre lies 1.2 ahead of the car's, beyond the half length of 1, so it meets
    // the wall before the car's own box does.
    bumper->transform().SetLocalPosition({0.0f, 0.0f, 1.2f});
    bumper->AddComponent<BoxCollider>()->size = {1.2f, 0.4f, 0.4f};
    auto* body = car->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    auto* carLog = car->AddComponent<ContactRecorder>();
    auto* bumperLog = bumper->AddComponent<ContactRecorder>();
    auto* wallLog = wall->AddComponent<ContactRecorder>();

    Simulate(0.6f);

    // The bumper has a collider but no body of its own. The hit is therefore told both to the car,
    // which owns the body, and to the bumper, whose collider touched.
    ASSERT_EQ(carLog->Count("enter"), 1);
    EXPECT_EQ(bumperLog->Count("enter"), 1);
    EXPECT_EQ(wallLog->Count("enter"), 1) << "one enter per pair of bodies, whatever collider touched";
    const engine::Collision& hit = carLog->First("enter")->collision;
    EXPECT_EQ(hit.contacts.front().thisCollider, bumper->GetComponent<BoxCollider>()) << "the bumper sticks out";
    EXPECT_EQ(wallLog->First("enter")->collision.gameObject, car) << "the other object is the body's";
}

TEST_F(ContactTest, IgnoredLayersPassThroughAndAChangeOfLayerTakesEffect) {
    Ground();
    Object* box = Box("Box", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    box->SetLayer(15);
    engine::Physics::IgnoreLayerCollision(0, 15);
    // Falling freely for a second covers about 4.9 m, which takes the box from 2 to far below the
    // ground if nothing holds it.
    Simulate(1.0f);
    EXPECT_LT(box->transform().position().y, 0.0f) << "layer 15 falls through layer 0";

    // The rule for layers 0 and 15 stays in force; only the box moves to layer 8. It is the same
    // body as before, so the new layer has to reach an object that is already being simulated.
    box->SetLayer(8);
    box->transform().SetPosition({0.0f, 2.0f, 0.0f});
    Simulate(1.5f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f) << "layer 8 lands";
}

}  // namespace
