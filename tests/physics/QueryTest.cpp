/*
 * Checks what Physics::Raycast and Physics::OverlapSphere report: which collider and body they
 * name, at what distance, and how layer masks and triggers narrow the search. Each test places
 * boxes with the fixture and then queries, mostly without simulating a step, so colliders must be
 * visible to queries as soon as they are set up. Expected distances follow from the boxes' faces,
 * half an edge in front of their centres.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::Object;
using engine::Physics;
using engine::RaycastHit;

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheLayersAsked) {
    Object* near = Box("Near", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), 0.0f);
    near->SetLayer(9);
    // The only solid box here with a mass, hence with a Rigidbody; the row that hits it checks
    // that the hit names the body, while the others expect null.
    Object* far = Box("Far", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f), 3.0f);
    Object* gate = Box("Gate", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f), 0.0f);
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    struct Case {
        const char* what;
        uint32_t mask;
        bool triggers;
        float maxDistance;
        const Object* expected;
        float distance;
    };
    const Case cases[] = {
        {"all layers: the nearest solid one", Physics::kAllLayers, false, 100.0f, near, 4.5f},
        {"triggers when asked", Physics::kAllLayers, true, 100.0f, gate, 1.5f},
        {"layer 9 left out", ~(1u << 9), false, 100.0f, far, 9.5f},
        {"too short", Physics::kAllLayers, false, 4.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The direction is 2 long on purpose: distances must still come out in metres, 4.5 to the
        // near box rather than 2.25, and maxDistance is measured the same way.
        const bool found = Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss has nothing to compare, and c.expected is null there.
        if (!found) continue;
        EXPECT_EQ(&hit.collider->gameObject(), c.expected);
        EXPECT_EQ(hit.rigidbody, c.expected->GetComponent<engine::Rigidbody>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

// A collider already in the world that moves to another layer (a car part put
// back on the car does) is built again where it stood, on its new layer.
TEST_F(QueryTest, AColliderMovedToAnotherLayerStaysWhereItStood) {
    Object* wall = Box("Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), 0.0f);
    Simulate(0.02f);
    // No step runs between this and the rays, so the change must reach the queries by itself.
    wall->SetLayer(9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, 1u << 9));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The old layer must no longer hold the wall, or it would be found here as well.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f, ~(1u << 9)));
}

TEST_F(QueryTest, RaycastNamesTheChildColliderOfACompound) {
    Object* car = Box("Car", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    // The roof has no Rigidbody of its own, so its collider belongs to the car's body. The hit has
    // to name the child's collider but the parent's body.
    Object* roof = Object::Create("Roof", &car->transform());
    roof->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* roofCollider = roof->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, roofCollider);
    EXPECT_EQ(hit.rigidbody, car->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnceOnEveryLayer) {
    Object* a = Box("A", {1.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 0.0f);
    a->SetLayer(31);
    // Spans x from -2.3 to -1.3, so it reaches into the sphere although its centre lies outside.
    // The child spans -1.55 to -1.05 and belongs to the same body, yet must be listed separately.
    Object* b = Box("B", {-1.8f, 0.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    Object* child = Object::Create("BChild", &b->transform());
    child->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    child->AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
    Box("Away", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 0.0f);

    const std::vector<engine::Collider*> found = Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.5f);
    ASSERT_EQ(found.size(), 3u);
    // The order is checked too: A, then B, then B's child.
    EXPECT_EQ(found[0], a->GetComponent<BoxCollider>());
    EXPECT_EQ(found[1], b->GetComponent<BoxCollider>());
    EXPECT_EQ(found[2], child->GetComponent<BoxCollider>());
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.5f, 1u << 5).empty());
}

}  // namespace
