// The loose crash-test dummies every car carries.
#include "VehicleFixture.h"
#include "platform/physics/HingeJoint.h"
#include "platform/vehicle/models/DummyBuilder.h"

namespace {

// Takes each dummy model out of a fresh car, sets it loose and lets it drop. The joints are
// checked before the fall for what they hang from and after it for holding together.
TEST_F(VehicleTest, ThrownOutRagdollFallsAsOneBodyOfJointedLimbs) {
    for (const engine::DummyModelParams& model : engine::DummyBuilder::Specs()) {
        SCOPED_TRACE(model.name);
        engine::World::Get().Reset();
        Ground();
        engine::CarController* car = Car("sedan");
        ASSERT_NE(car, nullptr);
        engine::Transform* ragdoll = car->transform().Find("Ragdolls/" + model.name);
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_FALSE(ragdoll->object().activeSelf()) << "hidden until the game throws it";
        // Out beside the car, the way the ejection puts it into the scene.
        ragdoll->SetParent(nullptr);
        // Placed while still inactive and switched on afterwards, so its bodies start falling from
        // this spot beside the car.
        ragdoll->SetPosition({4.0f, 1.5f, 0.0f});
        ragdoll->object().SetActive(true);

        engine::Transform* hips = ragdoll->Find("Hips");
        ASSERT_NE(hips, nullptr);
        ASSERT_NE(hips->object().GetComponent<engine::Rigidbody>(), nullptr);
        // The hips stand for the whole body: their height before the fall is what the drop is
        // measured against.
        const float start = hips->position().y;
        std::vector<engine::HingeJoint*> joints = ragdoll->object().GetComponentsInChildren<engine::HingeJoint>();
        EXPECT_GE(joints.size(), 8u) << "jointed limbs";
        for (engine::HingeJoint* j : joints) {
            // Must stop the test when it fails, as the next line follows the pointer.
            ASSERT_NE(j->connectedBody.get(), nullptr);
            EXPECT_TRUE(j->transform().IsChildOf(j->connectedBody->transform())) << "hung from the part above it";
        }
        Simulate(3.0f);
        EXPECT_LT(hips->position().y, start - 0.5f) << "fell";
        EXPECT_GT(hips->position().y, -0.1f) << "onto the ground, not through it";
        for (engine::HingeJoint* j : joints) {
            const float apart = glm::distance(j->transform().position(), j->connectedBody->transform().position());
            // The distance allowed between a limb and the part it hangs from grows with the dummy:
            // at a scale of 0.5 it is 0.4 m.
            EXPECT_LT(apart, 0.8f * model.scale) << j->gameObject().name << " stays on";
        }
    }
}

}  // namespace
