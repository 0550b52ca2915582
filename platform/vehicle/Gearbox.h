#pragma once

#include <glm/gtc/constants.hpp>

#include "platform/vehicle/DriverInput.h"

namespace engine {

class CarController;

// A car's automatic gearbox: the gear ratios and the final drive, the shifts
// up and down with the revs, and reverse. It works on its car's gearbox
// fields and writes the car's currentGear, changingGear and reversing.
class Gearbox {
public:
    // rpm per rad/s: the engine turns ratio times as fast as the wheels.
    static constexpr float kRadPerSecToRpm = 60.0f / (2.0f * glm::pi<float>());

    explicit Gearbox(CarController& car) : car_(car) {}

    // The final drive ratio that makes the top gear reach maxSpeed at the rev limit.
    float FinalDriveRatio() const;
    // The engaged gear's ratio times the final drive.
    float Ratio() const;
    // Reverse: the brake held at a standstill engages it, the throttle held at
    // a standstill leaves it. Call once a physics step, before the engine drives.
    void SelectDirection(const DriverInput& input, float dt);
    // The shifts after the step's drive, with gas (0..1) on the pedal that
    // drives. Returns the gear change: 1 up, -1 down, 0 none.
    int Update(float gas, float dt);

private:
    void ShiftTo(int gear);

    CarController& car_;
    float shiftTimer_ = 0.0f;   // game seconds left of a gear change
    float reverseHold_ = 0.0f;  // game seconds the brake has been held at a standstill
};

}  // namespace engine
