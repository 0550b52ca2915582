/*
 * Turns the driver's steer into a wheel angle and, after the wheels have moved, adds forces and
 * velocity corrections to the body. Steer keeps its result in steerAngle_, which the ESP part of
 * Apply reads as the driver's intent, so Steer belongs before Apply in a step. Apply also carries
 * the heading from step to step to measure how far the body turned.
 */
#include "platform/vehicle/DrivingAids.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandlingPreset.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Moves by at most step and stops on the target without overshooting: 10 towards 12 by 5 gives 12.
float Approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

float DrivingAids::Steer(float steer, const HandlingPreset& preset, const glm::quat& carRotation, float dt) {
    const CarController& c = car_;
    const float speedShare = c.steeringSensitivity ? std::clamp(c.speed / 200.0f, 0.0f, 1.0f) : 0.0f;
    // Lock shrinks linearly with speed: 40 degrees falling to 9 leaves 24.5 at 100 km/h. The min
    // keeps a car with less lock than the preset's figure from gaining lock as it speeds up.
    const float lock = c.steerAngle + (std::min(preset.highSpeedSteerAngle, c.steerAngle) - c.steerAngle) * speedShare;
    float target = steer * lock;

    const glm::vec3 local = glm::inverse(carRotation) * c.body()->velocity();
    // At a crawl the angle between two tiny speeds swings wildly, hence the minimum of 4 m/s
    // forwards.
    if (c.useCounterSteering && local.z > 4.0f) {
        // Steer into the slide: the angle between where the car points and where it goes.
        const float slip = glm::degrees(std::atan2(local.x, local.z));
        target += slip * preset.counterSteeringFactor;
    }
    const auto ws = c.wheels();
    float frontSlide = 0.0f;
    for (int i : {CarController::kFrontLeft, CarController::kFrontRight}) {
        if (ws[i] && ws[i]->isGrounded()) frontSlide = std::max(frontSlide, std::abs(ws[i]->sidewaysSlip()));
    }
    // Sliding front tyres gain nothing from more lock: take some back.
    target *= 1.0f - preset.tractionHelper * std::clamp(frontSlide / 5.0f, 0.0f, 1.0f);
    // Bounded by the full steerAngle, not the reduced lock, so counter-steering may go beyond what
    // speed leaves the driver.
    target = std::clamp(target, -c.steerAngle, c.steerAngle);
    steerAngle_ = Approach(steerAngle_, target, c.steerSpeed * dt);
    return steerAngle_;
}

void DrivingAids::ApplyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness, const glm::vec3& up) {
    if (!left || !right || !left->isActiveAndEnabled() || !right->isActiveAndEnabled()) return;
    // The more compressed side is pushed up and the other down: 0.10 m against 0.06 m at 6000 N/m
    // gives 240 N. With both wheels grounded the pair adds roll resistance but no net lift.
    const float force = (left->compression() - right->compression()) * stiffness;
    Rigidbody& body = *car_.body();
    if (left->isGrounded()) body.AddForceAtPosition(up * force, left->wheelCenter());
    if (right->isGrounded()) body.AddForceAtPosition(-up * force, right->wheelCenter());
}

void DrivingAids::Apply(const HandlingPreset& preset, const glm::quat& carRotation) {
    const CarController& c = car_;
    Rigidbody& body = *c.body();
    const auto ws = c.wheels();
    int grounded = 0;
    for (WheelCollider* w : ws) grounded += w && w->isActiveAndEnabled() && w->isGrounded() ? 1 : 0;

    const glm::vec3 up = carRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    ApplyAntiRoll(ws[CarController::kFrontLeft], ws[CarController::kFrontRight], preset.antiRoll, up);
    ApplyAntiRoll(ws[CarController::kRearLeft], ws[CarController::kRearRight], preset.antiRoll, up);

    const glm::vec3 velocity = body.velocity();
    const float v = glm::length(velocity);
    body.AddForce(-c.aeroDrag * v * velocity);
    if (grounded > 0) body.AddForce(-up * preset.downforce * v * v);

    const glm::vec3 forward = carRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float heading = std::atan2(forward.x, forward.z);
    // Zero on the first step after ForgetHeading, so a car moved by hand does not have its
    // velocity swung round.
    float turned = headingKnown_ ? heading - heading_ : 0.0f;
    // atan2 jumps at half a turn: going from 3.1 to -3.1 reads as -6.2, which becomes about 0.08.
    if (turned > glm::pi<float>()) turned -= 2.0f * glm::pi<float>();
    if (turned < -glm::pi<float>()) turned += 2.0f * glm::pi<float>();
    // Stored before the return below, so that turning in the air does not add up to one large turn
    // at landing.
    heading_ = heading;
    headingKnown_ = true;
    if (grounded < 3) return;

    if (c.useSteeringHelper && preset.steeringHelper > 0.0f) {
        // The velocity turns with the body, so that the car goes where it points.
        const glm::quat turn = glm::angleAxis(turned * preset.steeringHelper, glm::vec3(0.0f, 1.0f, 0.0f));
        body.SetVelocity(turn * velocity);
    }
    if (c.useESP && c.speed > 20.0f) {
        const WheelCollider* front = ws[CarController::kFrontLeft];
        const WheelCollider* rear = ws[CarController::kRearLeft];
        const float wheelbase =
            front && rear ? std::max(glm::length(front->transform().position() - rear->transform().position()), 1.0f)
                          : 2.6f;
        const float vf = c.forwardSpeed / 3.6f;
        // Yaw rate of a car rolling without slip: 20 m/s at 5 degrees over 2.6 m wants about 0.67
        // rad/s. The grip limit below, friction times gravity over speed, allows about 0.49 there
        // with friction and frontGrip at 1, so ESP does not chase a turn the tyres cannot hold.
        float wanted = vf * std::tan(glm::radians(steerAngle_)) / wheelbase;
        const float grip = (front ? front->friction : 1.0f) * preset.frontGrip * kGravity / std::max(std::abs(vf), 1.0f);
        wanted = std::clamp(wanted, -grip, grip);
        const float yawRate = glm::dot(body.angularVelocity(), up);
        const float error = yawRate - wanted;
        if (std::abs(error) > 0.05f) body.AddTorque(-up * (preset.espStrength * error), ForceMode::Acceleration);
    }
}

}  // namespace engine
