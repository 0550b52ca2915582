#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class Rigidbody;

// What the car asks of one wheel for the next physics step.
struct WheelDrive {
    float steerAngle = 0.0f;   // degrees about the car's up axis, positive to the right
    float driveTorque = 0.0f;  // N m at the axle, positive forwards
    float brakeTorque = 0.0f;  // N m at the axle, never negative
    bool locked = false;       // the handbrake holds the wheel still
    bool abs = false;          // braking never goes past the grip limit
    bool tcs = false;          // driving never goes past the grip limit
    float grip = 1.0f;         // multiplies the tyre's friction (the handling preset)
};

// One of a car's four wheels: a ray cast down from the wheel's mount (this
// object's position) each physics step, a spring and damper where it meets
// the ground, and a tyre whose grip follows its slip: a lateral force growing
// with the slip angle, a drive and brake force along the wheel, both within a
// friction circle. The car's own colliders are never hit. The car's
// CarController calls Simulate; on its own the component does nothing.
class WheelCollider : public Component {
public:
    float radius = 0.33f;              // m
    float width = 0.22f;               // m
    float suspensionDistance = 0.2f;   // m of travel below the mount; fully extended there
    float spring = 35000.0f;           // N per metre of compression
    float damper = 3000.0f;            // N per m/s of compression speed
    float friction = 1.05f;            // tyre friction coefficient on a dry road
    float camber = 0.0f;               // degrees the wheel model leans, top outwards when positive
    float forceAppPointDistance = 0.1f; // m above the contact where the tyre forces act; higher rolls less

    // One physics step of dt seconds: suspension and tyre forces onto body,
    // whose object stands at carPosition, carRotation in this step (the
    // physics pose, which an interpolated transform does not show).
    void Simulate(Rigidbody& body, const glm::vec3& carPosition, const glm::quat& carRotation, const WheelDrive& drive,
                  float dt);

    bool isGrounded() const { return grounded_; }
    glm::vec3 contactPoint() const { return contactPoint_; }    // world, valid while grounded
    glm::vec3 contactNormal() const { return contactNormal_; }  // world unit, valid while grounded
    float compression() const { return compression_; }  // m from full extension
    float load() const { return load_; }                // N pressing the tyre onto the ground
    float forwardSlip() const { return forwardSlip_; }  // m/s the tread moves against the ground
    float sidewaysSlip() const { return sidewaysSlip_; } // m/s the tyre slides sideways
    float angularVelocity() const { return angularVelocity_; }  // rad/s, positive rolling forwards
    float rotationAngle() const { return rotationAngle_; }      // degrees rolled so far
    float steerAngle() const { return steerAngle_; }            // degrees, as last simulated
    bool skidding() const;      // sliding hard enough to squeal and smoke
    glm::vec3 wheelCenter() const { return wheelCenter_; }      // world position of the hub

    // Forgets the previous step (after the car was moved by hand).
    void ResetState();

private:
    void Airborne(const glm::vec3& mount, const glm::vec3& up, const WheelDrive& drive, float dt);

    glm::vec3 contactPoint_{0.0f};
    glm::vec3 contactNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 wheelCenter_{0.0f};
    float compression_ = 0.0f;
    float load_ = 0.0f;
    float forwardSlip_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    float angularVelocity_ = 0.0f;
    float rotationAngle_ = 0.0f;
    float steerAngle_ = 0.0f;
    bool grounded_ = false;
    bool wasGrounded_ = false;
};

}  // namespace engine
