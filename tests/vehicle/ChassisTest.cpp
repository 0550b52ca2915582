// The chassis joint body that detachable parts hang from.
#include "VehicleFixture.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/vehicle/CarChassis.h"

namespace {

using engine::CarChassis;

TEST_F(VehicleTest, ChassisJointBodyIsBuiltAtSceneStartOnlyWhenTheSettingIsOn) {
    struct Case {
        bool jointed;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.jointed ? "jointed chassis on" : "off");
        engine::World::Get().Reset();
        // Set before the car exists and before the first step, since the chassis acts on it when
        // the scene starts.
        engine::Settings::Set("/vehicle/useJointedChassis", c.jointed);
        Ground();
        engine::CarController* car = Car("sedan");
        ASSERT_NE(car, nullptr);
        CarChassis* chassis = car->GetComponent<CarChassis>();
        ASSERT_NE(chassis, nullptr);
        EXPECT_EQ(chassis->chassisJoint(), nullptr) << "not before the scene starts";
        // One short step is enough to run the scene start, which is when the joint body appears.
        Simulate(0.02f);
        if (!c.jointed) {
            EXPECT_EQ(chassis->chassisJoint(), nullptr);
            continue;
        }
        ASSERT_NE(chassis->chassisJoint(), nullptr);
        EXPECT_EQ(chassis->chassisJoint()->transform().parent(), &car->transform());
        ASSERT_NE(chassis->chassisJointBody(), nullptr);
        const auto* joint = chassis->chassisJoint()->GetComponent<engine::FixedJoint>();
        ASSERT_NE(joint, nullptr);
        // The fixed joint has to tie the joint body to the car's own rigid body, otherwise parts
        // hung from it would not follow the car.
        EXPECT_EQ(joint->connectedBody.get(), car->body());
    }
    // The last pass left the setting false. Null takes that value away again, as the next test
    // counts on a jointed chassis without asking for one.
    engine::Settings::Set("/vehicle/useJointedChassis", nullptr);
}

TEST_F(VehicleTest, APartHingedToTheChassisJointRidesWithTheCar) {
    Ground();
    engine::CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
    ASSERT_NE(car, nullptr);
    // The scene must have started before the hinge is made: until then there is no joint body to
    // connect it to.
    Simulate(0.02f);
    CarChassis* chassis = car->GetComponent<CarChassis>();
    ASSERT_NE(chassis->chassisJointBody(), nullptr);
    // A bonnet held shut on its hinge, the way the game hangs its parts.
    engine::Object* bonnet = engine::Object::Create("Bonnet", &car->transform());
    bonnet->transform().SetLocalPosition({0.0f, 1.0f, 1.5f});
    // Its collider stays off while it is attached, or it would fight the body it lies on.
    bonnet->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    bonnet->AddComponent<engine::Rigidbody>()->mass = 50.0f;
    auto* hinge = bonnet->AddComponent<engine::HingeJoint>();
    hinge->connectedBody = chassis->chassisJointBody();
    // The anchor is in the bonnet's own space: half a metre behind its centre, which puts the
    // hinge at z = 1.0 on the car.
    hinge->anchor = {0.0f, 0.0f, -0.5f};
    hinge->useLimits = true;
    hinge->connectedMassScale = 0.0f;

    Hold("throttle", 1.0f);
    Simulate(4.0f);
    ASSERT_GT(car->speed, 40.0f);
    // Measured in the car's space, the distance driven drops out, and what remains is how far the
    // bonnet has shifted from its place, at most 5 cm.
    const glm::vec3 onCar = car->transform().InverseTransformPoint(bonnet->transform().position());
    EXPECT_LT(glm::distance(onCar, glm::vec3(0.0f, 1.0f, 1.5f)), 0.05f) << "still where it hangs";
    EXPECT_LT(glm::distance(car->transform().InverseTransformPoint(chassis->chassisJoint()->transform().position()),
                            glm::vec3(0.0f)),
              0.05f)
        << "the joint body rides with the car";
}

}  // namespace
