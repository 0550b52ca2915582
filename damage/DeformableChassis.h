#pragma once

#include "platform/vehicle/CarChassis.h"

// The chassis of a car whose colliders dent. When it builds the jointed
// chassis it copies the body's mesh colliders into a child "DentColliders" of
// the car that rides on the car's own rigid body, switches the originals off
// (the copies take their place) and hands the copies to the car's
// VehicleBodyDamage, if any, as the colliders that dent.
class DeformableChassis : public engine::CarChassis {
protected:
    void OnChassisJointBuilt(engine::Object& joint) override;
};
