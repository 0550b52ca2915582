#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;
class Rigidbody;

// The car's chassis, on the car's root object next to its Rigidbody. When the
// scene starts and VehicleSettings::useJointedChassis is on, it creates the
// chassis joint object: a child "ChassisJoint" with a rigid body of its own,
// held to the car's main body by a FixedJoint, for detachable parts to hang
// from on hinges. The game's chassis derives from this class and finishes
// the joint in OnChassisJointBuilt.
class CarChassis : public Component {
public:
    float jointMass = 40.0f;  // kg of the chassis joint body

    // The chassis joint object; nullptr before the scene starts, with the
    // jointed chassis switched off, or when the car has no Rigidbody.
    Object* chassisJoint() const { return joint_.get(); }
    // Its rigid body, the one the parts' hinges connect to; nullptr as above.
    Rigidbody* chassisJointBody() const;

    void Start() override;

protected:
    // Runs once, right after the joint object was built.
    virtual void OnChassisJointBuilt(Object& joint) {}

private:
    Ref<Object> joint_;
};

}  // namespace engine
