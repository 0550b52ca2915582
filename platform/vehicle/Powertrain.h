#pragma once

#include <array>

#include "platform/core/Sequence.h"
#include "platform/vehicle/DriverInput.h"

namespace engine {

class CarController;
class WheelCollider;

// A car's engine and gearbox: the torque curve, the revs, fuel and nitro, the
// automatic gearbox and reverse, and the split of the torque between the
// driven wheels. It works on its car's engine and gearbox fields and writes
// the car's engine state (engineRpm, currentGear, reversing, fuelInput...).
class Powertrain {
public:
    explicit Powertrain(CarController& car) : car_(car) {}

    // Engine torque in N m at an rpm with full throttle, without nitro.
    float EngineTorque(float rpm) const;
    // The final drive ratio that makes the top gear reach maxSpeed at the rev limit.
    float FinalDriveRatio() const;

    // Reverse: the brake held at a standstill engages it, the throttle held at
    // a standstill leaves it. Call once a physics step, before Drive.
    void SelectDirection(const DriverInput& input, float dt);
    // One physics step of the engine with gas (0..1) on the pedal that drives:
    // the revs follow the driven wheels, fuel and nitro are metered. Returns
    // each wheel's drive torque in N m, in wheel order.
    std::array<float, 4> Drive(float gas, const DriverInput& input, const std::array<WheelCollider*, 4>& wheels,
                               float dt);
    // The automatic gearbox after the step's drive. Returns the gear change:
    // 1 up, -1 down, 0 none.
    int UpdateGearbox(float gas, float dt);

    // The starter turns the engine over, then it catches and settles at idle
    // (startupTime game seconds); run it as a sequence of the car.
    Sequence StartUp();

private:
    // Gear ratio times final drive of the engaged gear.
    float OverallRatio() const;
    // rad/s: the mean turn of the enabled driven wheels.
    float DrivenWheelTurn(const std::array<WheelCollider*, 4>& wheels) const;
    // The revs ease towards the driven wheels' turn, held up by the clutch at a launch.
    void FollowWheels(float gas, float wheelTurn, float ratio, float dt);
    // The fuel the engine gets: none while shifting, at the rev limiter or at the top speed.
    void MeterFuel(float gas);
    // The nitro burns while asked for and refills while not.
    void BurnNitro(const DriverInput& input, float gas, float dt);
    // The engine's torque at the wheels, shared between the driven axles.
    std::array<float, 4> WheelTorques(float ratio) const;
    void ShiftTo(int gear);

    CarController& car_;
    float shiftTimer_ = 0.0f;   // game seconds left of a gear change
    float reverseHold_ = 0.0f;  // game seconds the brake has been held at a standstill
};

}  // namespace engine
