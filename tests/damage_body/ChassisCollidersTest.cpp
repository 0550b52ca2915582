// The real car's chassis hands the denting copies of the body's colliders.
#include <glm/geometric.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Loads the parked scene and checks the swap first, then that a dent lands in the copy and leaves
// the original alone.
TEST_F(DummyTest, TheChassisSwapsTheBodyColliderForADentingCopyOnTheCarsBody) {
    ASSERT_TRUE(Load("parked"));
    Simulate(0.1f);
    engine::Object* car = Find("/sedan");
    auto* damage = car->GetComponent<VehicleBodyDamage>();
    ASSERT_NE(damage, nullptr);
    ASSERT_EQ(damage->colliders.size(), 1u);
    engine::MeshCollider* copy = damage->colliders[0];
    auto* original = Find("/sedan/Body")->GetComponent<engine::MeshCollider>();
    EXPECT_NE(copy, original);
    EXPECT_FALSE(original->enabled()) << "one shape, not two";
    // Equal in values and order, which lets the loop below pair vertices by index.
    EXPECT_EQ(copy->mesh().vertices, original->mesh().vertices);
    // The copy must belong to the car's own body, or it would not act as part of the car.
    EXPECT_EQ(copy->attachedRigidbody(), car->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(copy->transform().position(), original->transform().position());

    // A hit at the nose dents the copy, which the car now collides with.
    auto* hook = car->GetComponent<CarControllerV3>();
    // A copy of the list, so the dent below does not change it.
    const std::vector<glm::vec3> before = copy->mesh().vertices;
    // Set by hand in car space, as the collision hook would leave it for the call.
    hook->m_sumImpactPosition = {0.0f, 0.6f, 2.3f};
    hook->m_sumImpactVelocity = {0.0f, 0.0f, -25.0f};
    damage->ProcessImpact();
    float nose = 0.0f, tail = 0.0f;
    for (size_t i = 0; i < before.size(); ++i) {
        const float moved = glm::distance(copy->mesh().vertices[i], before[i]);
        // Vertices between z = 1.0 and 1.5 are in neither group. Those below 1.0 lie at least 1.3
        // m from the contact at z = 2.3, so they must not move at all.
        if (before[i].z > 1.5f) nose = std::max(nose, moved);
        if (before[i].z < 1.0f) tail = std::max(tail, moved);  // beyond the 1 m radius
    }
    // Lower than the 0.5 m that 25 m/s give at the contact itself, because the real mesh need not
    // have a vertex there.
    EXPECT_GT(nose, 0.3f);
    EXPECT_EQ(tail, 0.0f);
    EXPECT_EQ(original->mesh().vertices, before) << "the switched-off original keeps the undamaged shape";
}

}  // namespace
