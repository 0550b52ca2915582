#pragma once

#include <array>

#include "platform/core/Sequence.h"
#include "platform/vehicle/DriverInput.h"

namespace engine {

class CarController;
class WheelCollider;

// A car's engine: the torque curve, the revs, fuel and nitro, and the split of
// its torque between the driven wheels. It works on its car's engine fields
// and writes the car's engine state (engineRpm, fuelInput, nitro...).
class CarEngine {
public:
    explicit CarEngine(CarController& car) : car_(car) {}

    // Engine torque in N m at an rpm with full throttle, without nitro.
    float EngineTorque(float rpm) const;
    // One physics step with gas (0..1) on the pedal that drives and the
    // gearbox's overall ratio: the revs follow the driven wheels, fuel and
    // nitro are metered. Returns each wheel's drive torque in N m, in wheel order.
    std::array<float, 4> Drive(float gas, const DriverInput& input, const std::array<WheelCollider*, 4>& wheels,
                               float ratio, float dt);
    // The starter turns the engine over, then it catches and settles at idle
    // (startupTime game seconds); run it as a sequence of the car.
    Sequence StartUp();

private:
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

    CarController& car_;
};

}  // namespace engine
