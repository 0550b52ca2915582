#pragma once

#include <glm/gtc/quaternion.hpp>

namespace engine {

class CarController;
class WheelCollider;
struct HandlingPreset;

// What helps the driver on top of the tyres: the steering (less lock as speed
// rises, counter-steering into a slide, easing off sliding front tyres), the
// anti-roll bars, drag and downforce, the steering helper that turns the
// velocity with the body, and ESP. Each physics step takes the car's pose in
// that step (carRotation).
class DrivingAids {
public:
    explicit DrivingAids(CarController& car) : car_(car) {}

    // The front wheels' steering angle in degrees for the driver's steer
    // (-1..1), turned towards it at the car's steerSpeed.
    float Steer(float steer, const HandlingPreset& preset, const glm::quat& carRotation, float dt);
    // After the wheels' step: anti-roll, drag, downforce, steering helper and ESP.
    void Apply(const HandlingPreset& preset, const glm::quat& carRotation);

    // The wheels point straight ahead again (the car goes on its stand).
    void CentreSteering() { steerAngle_ = 0.0f; }
    // The car was moved by hand: its turn is measured afresh from the next step.
    void ForgetHeading() { headingKnown_ = false; }

private:
    void ApplyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness, const glm::vec3& up);

    CarController& car_;
    float steerAngle_ = 0.0f;  // degrees the front wheels are turned
    float heading_ = 0.0f;     // radians, the car's yaw at the previous step
    bool headingKnown_ = false;
};

}  // namespace engine
