/*
 * Joins a second rigid body to the car's own when the scene starts. Start checks the setting and
 * the car's Rigidbody before it creates anything, so a car that fails either check keeps joint_
 * empty.
 */
#include "platform/vehicle/CarChassis.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

REGISTER_COMPONENT(CarChassis) { type.Field("jointMass", &CarChassis::jointMass); }

Rigidbody* CarChassis::chassisJointBody() const {
    return joint_ ? joint_->GetComponent<Rigidbody>() : nullptr;
}

void CarChassis::Start() {
    if (!VehicleSettings::Get().useJointedChassis) return;
    Rigidbody* carBody = GetComponent<Rigidbody>();
    if (!carBody) {
        Log::Line("[CarChassis] " + gameObject().name + ": no Rigidbody to join the chassis to");
        return;
    }
    Object* joint = Object::Create("ChassisJoint", &transform());
    joint->SetLayer(gameObject().layer());
    joint->transform().SetLocalPosition(glm::vec3(0.0f));
    joint->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Rigidbody* body = joint->AddComponent<Rigidbody>();
    body->mass = jointMass;
    joint->AddComponent<FixedJoint>()->connectedBody = carBody;
    // Stored before the hook runs, so that an override of OnChassisJointBuilt can already use
    // chassisJoint() and chassisJointBody().
    joint_ = joint;
    OnChassisJointBuilt(*joint);
}

}  // namespace engine
