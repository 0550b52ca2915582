// The real car's chassis hands the denting copies of the body's colliders.
#include "../damage_dummy/DummyFixture.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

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
    EXPECT_EQ(copy->mesh().vertices, original->mesh().vertices);
    EXPECT_EQ(copy->attachedRigidbody(), car->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(copy->transform().position(), original->transform().position());
}

}  // namespace
