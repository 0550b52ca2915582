/*
 * Advances the engine one physics step at a time, working directly on the car's fields. Drive
 * first moves the revs, then sets the fuel from those revs, then burns or refills the nitro, and
 * finally turns revs, fuel and nitro into wheel torques, so the order of its calls matters.
 * StartUp runs beside it over several frames and owns engineRpm while engineStarting is set.
 */
#include "platform/vehicle/CarEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Gearbox.h"

namespace engine {

float CarEngine::EngineTorque(float rpm) const {
    const CarController& c = car_;
    if (rpm <= 0.0f) return 0.0f;
    float shape;
    if (rpm < c.peakTorqueRpm) {
        const float t =
            std::clamp((rpm - c.minEngineRpm) / std::max(c.peakTorqueRpm - c.minEngineRpm, 1.0f), 0.0f, 1.0f);
        // Rises from 0.55 at idle to 1 at the peak, flattening as it gets there: with idle 1000
        // and peak 4000, 2500 rpm gives t = 0.5 and a shape of 0.8875.
        shape = 0.55f + 0.45f * t * (2.0f - t);
    } else if (rpm <= c.maxEngineRpm) {
        const float t = (rpm - c.peakTorqueRpm) / std::max(c.maxEngineRpm - c.peakTorqueRpm, 1.0f);
        // Falls to 0.7 at the maximum, where the fade of the next branch takes over without a
        // jump.
        shape = 1.0f - 0.3f * t * t;
    } else {
        // Past the limit the torque fades out within another tenth of the range.
        shape = 0.7f * std::max(0.0f, 1.0f - (rpm - c.maxEngineRpm) / (0.1f * c.maxEngineRpm));
    }
    if (c.useTurbo) {
        // The turbo adds nothing up to 45% of the maximum revs, 7.5% at 60% and its full 15% from
        // 75% on.
        shape *= 1.0f + 0.15f * std::clamp((rpm - 0.45f * c.maxEngineRpm) / (0.3f * c.maxEngineRpm), 0.0f, 1.0f);
    }
    return shape * c.maxEngineTorque;
}

std::array<float, 4> CarEngine::Drive(float gas, const DriverInput& input, const std::array<WheelCollider*, 4>& ws,
                                      float ratio, float dt) {
    FollowWheels(gas, DrivenWheelTurn(ws), ratio, dt);
    MeterFuel(gas);
    BurnNitro(input, gas, dt);
    return WheelTorques(ratio);
}

float CarEngine::DrivenWheelTurn(const std::array<WheelCollider*, 4>& ws) const {
    const bool frontDriven = car_.drivetrain != Drivetrain::RWD;
    const bool rearDriven = car_.drivetrain != Drivetrain::FWD;
    float wheelTurn = 0.0f;
    int driven = 0;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        if ((front && frontDriven) || (!front && rearDriven)) {
            // A disabled wheel leaves both the sum and the count, so it does not drag the mean
            // down.
            if (!ws[i]->isActiveAndEnabled()) continue;
            wheelTurn += std::abs(ws[i]->angularVelocity());
            ++driven;
        }
    }
    return driven ? wheelTurn / driven : 0.0f;
}

void CarEngine::FollowWheels(float gas, float wheelTurn, float ratio, float dt) {
    CarController& c = car_;
    float targetRpm = 0.0f;
    if (c.engineRunning) {
        const float fromWheels = wheelTurn * ratio * Gearbox::kRadPerSecToRpm;
        float floor = c.minEngineRpm;
        // The floor climbs with the pedal: with idle 1000 and maximum 6000, a shift at half gas
        // holds 2300 rpm and at full gas 3600.
        if (c.changingGear) floor = c.minEngineRpm + gas * (0.6f * c.maxEngineRpm - c.minEngineRpm);
        else if (c.useClutchMargin) floor = c.minEngineRpm + gas * (c.clutchingThreshold * c.maxEngineRpm - c.minEngineRpm);
        targetRpm = std::max(fromWheels, floor);
    }
    // A step of 0.02 s closes 30% of the gap; the cap at 1 prevents overshoot on long steps.
    // During a start StartUp writes the revs, so they are left alone here.
    if (!c.engineStarting) c.engineRpm += (targetRpm - c.engineRpm) * std::min(1.0f, 15.0f * dt);
}

void CarEngine::MeterFuel(float gas) {
    CarController& c = car_;
    // The nitro's extra speed counts from the step after it lit.
    const float speedLimit = c.reversing ? c.maxReverseSpeed : c.maxSpeed + (c.nitroActive ? c.nitroSpeedBonus : 0.0f);
    c.fuelInput = c.engineRunning && !c.changingGear ? gas : 0.0f;
    if (c.useRevLimiter && c.engineRpm >= c.maxEngineRpm) c.fuelInput = 0.0f;
    // Fuel fades over the last 2 units below the limit: at a limit of 200, a speed of 199 halves
    // it and 200 cuts it.
    c.fuelInput *= std::clamp((speedLimit - std::abs(c.forwardSpeed)) / 2.0f, 0.0f, 1.0f);
}

void CarEngine::BurnNitro(const DriverInput& input, float gas, float dt) {
    CarController& c = car_;
    c.nitroActive = c.useNOS && c.engineRunning && input.nitro > 0.5f && c.nitro > 0.0f && gas > 0.1f && !c.reversing;
    // The tank stays within 0 to 100, and refills on every step that does not burn, even with the
    // engine off.
    if (c.nitroActive) c.nitro = std::max(c.nitro - c.nitroDrainRate * dt, 0.0f);
    else c.nitro = std::min(c.nitro + c.nitroRefillRate * dt, 100.0f);
}

std::array<float, 4> CarEngine::WheelTorques(float ratio) const {
    const CarController& c = car_;
    const float boost = c.nitroActive ? 1.0f + c.nitroTorqueBoost : 1.0f;
    float axleTorque = EngineTorque(c.engineRpm) * c.fuelInput * boost * ratio * c.drivetrainEfficiency;
    // Reverse gets its sign here, so ratio must be positive in reverse too.
    if (c.reversing) axleTorque = -axleTorque;
    std::array<float, 4> share{};
    switch (c.drivetrain) {
        case Drivetrain::FWD: share = {0.5f, 0.5f, 0.0f, 0.0f}; break;
        case Drivetrain::RWD: share = {0.0f, 0.0f, 0.5f, 0.5f}; break;
        case Drivetrain::AWD: {
            // The four shares add up to 1: a front share of 0.4 gives 0.2 to each front wheel and
            // 0.3 to each rear.
            const float f = 0.5f * c.awdFrontShare, r = 0.5f * (1.0f - c.awdFrontShare);
            share = {f, f, r, r};
            break;
        }
    }
    std::array<float, 4> torque{};
    for (int i = 0; i < 4; ++i) torque[i] = axleTorque * share[i];
    return torque;
}

Sequence CarEngine::StartUp() {
    CarController& c = car_;
    c.engineStarting = true;
    const double began = Time::time();
    while (Time::time() - began < c.startupTime) {
        const float t = static_cast<float>((Time::time() - began) / std::max(c.startupTime, 0.01f));
        // Cranks to 30% of idle in the first 60% of the time, then climbs towards 120%: with idle
        // 1000 and 2 s, 300 rpm at 1.2 s and 750 at 1.6 s.
        c.engineRpm = c.minEngineRpm * (t < 0.6f ? 0.3f * t / 0.6f : 0.3f + 0.9f * (t - 0.6f) / 0.4f);
        co_await NextFrame();
    }
    // Drops the overshoot back to exact idle; engineRunning is set only now, so MeterFuel gives no
    // fuel during a first start.
    c.engineRpm = c.minEngineRpm;
    c.engineStarting = false;
    c.engineRunning = true;
}

}  // namespace engine
