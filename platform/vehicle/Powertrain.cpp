/*
 * Simulates the engine from wheel speed to wheel torque, one physics step at a time. In a step
 * SelectDirection comes first, then Drive, then UpdateGearbox, and they communicate through the
 * car's fields: the direction sets the ratio, the ratio and wheels set the revs, and the revs set
 * torque and shifts. StartUp runs beside this over several frames and owns the revs until the
 * engine has caught.
 */
#include "platform/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"

namespace engine {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * glm::pi<float>());
// The top gear at the rev limit reaches this much more than maxSpeed, so
// that nitro can pass it.
constexpr float kTopGearHeadroom = 1.15f;

}  // namespace

// The curve is a share of maxEngineTorque in three pieces that meet at their ends: 0.55 at idle
// rising to 1 at peakTorqueRpm, falling to 0.7 at maxEngineRpm, then to 0 at 1.1 times that. Keep
// the end values matched when changing a piece, or torque jumps as the revs cross over.
float Powertrain::EngineTorque(float rpm) const {
    const CarController& c = car_;
    if (rpm <= 0.0f) return 0.0f;
    float shape;
    if (rpm < c.peakTorqueRpm) {
        const float t =
            std::clamp((rpm - c.minEngineRpm) / std::max(c.peakTorqueRpm - c.minEngineRpm, 1.0f), 0.0f, 1.0f);
        // t * (2 - t) flattens out towards the peak; halfway up it is 0.75, a share of about 0.89.
        // Below idle t is held at 0, so the share stays 0.55.
        shape = 0.55f + 0.45f * t * (2.0f - t);
    } else if (rpm <= c.maxEngineRpm) {
        const float t = (rpm - c.peakTorqueRpm) / std::max(c.maxEngineRpm - c.peakTorqueRpm, 1.0f);
        shape = 1.0f - 0.3f * t * t;
    } else {
        // Past the limit the torque fades out within another tenth of the range.
        shape = 0.7f * std::max(0.0f, 1.0f - (rpm - c.maxEngineRpm) / (0.1f * c.maxEngineRpm));
    }
    if (c.useTurbo) {
        // The turbo's gain fades in between 45 % and 75 % of maxEngineRpm: with 8000 it starts at
        // 3600, adds 7.5 % at 4800 and the full 15 % from 6000.
        shape *= 1.0f + 0.15f * std::clamp((rpm - 0.45f * c.maxEngineRpm) / (0.3f * c.maxEngineRpm), 0.0f, 1.0f);
    }
    return shape * c.maxEngineTorque;
}

float Powertrain::FinalDriveRatio() const {
    const CarController& c = car_;
    const WheelCollider* wheel = c.rearLeftWheelCollider ? c.rearLeftWheelCollider.get() : c.frontLeftWheelCollider.get();
    const float radius = wheel ? wheel->radius : 0.33f;
    const float top = c.gearRatios.empty() ? 1.0f : c.gearRatios.back();
    const float wheelTurn = std::max(c.maxSpeed * kTopGearHeadroom / 3.6f, 1.0f) / radius;  // rad/s
    // Engine rad/s at the limit over wheel rad/s at top speed is the whole reduction wanted;
    // dividing by the top gear leaves the final drive's part. A limit of 7000 rpm, 174 rad/s and a
    // top gear of 0.8 give about 5.3.
    return c.maxEngineRpm / kRadPerSecToRpm / (wheelTurn * top);
}

void Powertrain::SelectDirection(const DriverInput& input, float dt) {
    CarController& c = car_;
    const bool standing = std::abs(c.forwardSpeed) < 2.0f;
    if (!c.reversing && standing && input.brake > 0.1f && input.throttle < 0.1f) {
        reverseHold_ += dt;
        if (reverseHold_ >= 0.15f) {
            c.reversing = true;
            // Reset now, so that leaving reverse later starts in the lowest gear.
            c.currentGear = 0;
        }
    } else if (c.reversing && standing && input.throttle > 0.1f && input.brake < 0.1f) {
        c.reversing = false;
        reverseHold_ = 0.0f;
    } else if (!c.reversing) {
        reverseHold_ = 0.0f;
    }
}

std::array<float, 4> Powertrain::Drive(float gas, const DriverInput& input, const std::array<WheelCollider*, 4>& ws,
                                       float dt) {
    // The order below matters: the limiter in MeterFuel tests the revs FollowWheels has just set,
    // and WheelTorques needs this step's revs, fuel and nitro. The ratio is taken once, so revs
    // and torque agree on it.
    const float ratio = OverallRatio();
    FollowWheels(gas, DrivenWheelTurn(ws), ratio, dt);
    MeterFuel(gas);
    BurnNitro(input, gas, dt);
    return WheelTorques(ratio);
}

float Powertrain::OverallRatio() const {
    const CarController& c = car_;
    return (c.reversing ? c.reverseRatio : c.gearRatios[std::clamp(c.currentGear, 0, int(c.gearRatios.size()) - 1)]) *
           FinalDriveRatio();
}

float Powertrain::DrivenWheelTurn(const std::array<WheelCollider*, 4>& ws) const {
    const bool frontDriven = car_.drivetrain != Drivetrain::RWD;
    const bool rearDriven = car_.drivetrain != Drivetrain::FWD;
    float wheelTurn = 0.0f;
    int driven = 0;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        if ((front && frontDriven) || (!front && rearDriven)) {
            // Disabled wheels stay out of the mean, so a wheel that is switched off does not drag
            // the revs down.
            if (!ws[i]->isActiveAndEnabled()) continue;
            // Taken without sign, so that the revs also rise when the car rolls backwards.
            wheelTurn += std::abs(ws[i]->angularVelocity());
            ++driven;
        }
    }
    return driven ? wheelTurn / driven : 0.0f;
}

void Powertrain::FollowWheels(float gas, float wheelTurn, float ratio, float dt) {
    CarController& c = car_;
    float targetRpm = 0.0f;
    if (c.engineRunning) {
        const float fromWheels = wheelTurn * ratio * kRadPerSecToRpm;
        // The floor stands in for a slipping clutch. With idle 1000, limit 7000, threshold 0.5 and
        // full gas it holds 3500 at a launch, and 4200 during a shift; without gas both fall to
        // idle.
        float floor = c.minEngineRpm;
        if (c.changingGear) floor = c.minEngineRpm + gas * (0.6f * c.maxEngineRpm - c.minEngineRpm);
        else if (c.useClutchMargin) floor = c.minEngineRpm + gas * (c.clutchingThreshold * c.maxEngineRpm - c.minEngineRpm);
        targetRpm = std::max(fromWheels, floor);
    }
    // Covers a share of the gap per step: at 0.02 s it is 30 %, so 1000 towards 4000 becomes 1900.
    // The cap of 1 prevents overshoot on a long step. While engineStarting is set, StartUp writes
    // the revs instead.
    if (!c.engineStarting) c.engineRpm += (targetRpm - c.engineRpm) * std::min(1.0f, 15.0f * dt);
}

void Powertrain::MeterFuel(float gas) {
    CarController& c = car_;
    // The nitro's extra speed counts from the step after it lit.
    const float speedLimit = c.reversing ? c.maxReverseSpeed : c.maxSpeed + (c.nitroActive ? c.nitroSpeedBonus : 0.0f);
    c.fuelInput = c.engineRunning && !c.changingGear ? gas : 0.0f;
    if (c.useRevLimiter && c.engineRpm >= c.maxEngineRpm) c.fuelInput = 0.0f;
    // Fuel fades over the last 2 km/h before the limit rather than cutting off: with a limit of
    // 200 it is halved at 199.
    c.fuelInput *= std::clamp((speedLimit - std::abs(c.forwardSpeed)) / 2.0f, 0.0f, 1.0f);
}

void Powertrain::BurnNitro(const DriverInput& input, float gas, float dt) {
    CarController& c = car_;
    c.nitroActive = c.useNOS && c.engineRunning && input.nitro > 0.5f && c.nitro > 0.0f && gas > 0.1f && !c.reversing;
    if (c.nitroActive) c.nitro = std::max(c.nitro - c.nitroDrainRate * dt, 0.0f);
    else c.nitro = std::min(c.nitro + c.nitroRefillRate * dt, 100.0f);
}

std::array<float, 4> Powertrain::WheelTorques(float ratio) const {
    const CarController& c = car_;
    const float boost = c.nitroActive ? 1.0f + c.nitroTorqueBoost : 1.0f;
    // Gearing multiplies torque as it divides speed: 300 N m at full fuel, ratio 10 and efficiency
    // 0.9 put 2700 N m on the axles, 1350 for each rear wheel with RWD.
    float axleTorque = EngineTorque(c.engineRpm) * c.fuelInput * boost * ratio * c.drivetrainEfficiency;
    if (c.reversing) axleTorque = -axleTorque;
    std::array<float, 4> share{};
    switch (c.drivetrain) {
        case Drivetrain::FWD: share = {0.5f, 0.5f, 0.0f, 0.0f}; break;
        case Drivetrain::RWD: share = {0.0f, 0.0f, 0.5f, 0.5f}; break;
        case Drivetrain::AWD: {
            // Each half goes to one wheel, so the four shares add up to 1: awdFrontShare 0.4 gives
            // 0.2, 0.2, 0.3, 0.3.
            const float f = 0.5f * c.awdFrontShare, r = 0.5f * (1.0f - c.awdFrontShare);
            share = {f, f, r, r};
            break;
        }
    }
    std::array<float, 4> torque{};
    for (int i = 0; i < 4; ++i) torque[i] = axleTorque * share[i];
    return torque;
}

// The new ratio counts from the next Drive, but MeterFuel gives no fuel until the timer started
// here runs out.
void Powertrain::ShiftTo(int gear) {
    car_.currentGear = gear;
    car_.changingGear = true;
    shiftTimer_ = car_.gearShiftTime;
}

int Powertrain::UpdateGearbox(float gas, float dt) {
    CarController& c = car_;
    // No new shift is considered while one is running, and the step that ends it does not start
    // another.
    if (c.changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0.0f) c.changingGear = false;
        return 0;
    }
    if (c.reversing) return 0;
    const int last = static_cast<int>(c.gearRatios.size()) - 1;
    c.currentGear = std::clamp(c.currentGear, 0, last);
    const float upRpm = c.gearShiftingThreshold * c.maxEngineRpm;
    // The speed condition keeps the low gear when wheelspin raises the revs of a car that is
    // barely moving.
    if (c.currentGear < last && c.engineRpm > upRpm && c.forwardSpeed > 5.0f && gas > 0.05f) {
        ShiftTo(c.currentGear + 1);
        return 1;
    }
    if (c.currentGear > 0) {
        const float lowerRpm = c.engineRpm * c.gearRatios[c.currentGear - 1] / c.gearRatios[c.currentGear];
        // After an upshift lowerRpm is still near the old revs, above upRpm, so the shift is not
        // undone at once.
        if (lowerRpm < 0.8f * upRpm) {
            ShiftTo(c.currentGear - 1);
            return -1;
        }
    }
    return 0;
}

Sequence Powertrain::StartUp() {
    CarController& c = car_;
    // Keeps FollowWheels from overwriting the revs written below; it must be cleared at the end or
    // the revs would stay frozen.
    c.engineStarting = true;
    const double began = Time::time();
    while (Time::time() - began < c.startupTime) {
        const float t = static_cast<float>((Time::time() - began) / std::max(c.startupTime, 0.01f));
        // A slow crank, then a flare: with idle at 1000 the revs climb to 300 in the first 60 % of
        // the time and towards 1200 by the end, before settling at 1000.
        c.engineRpm = c.minEngineRpm * (t < 0.6f ? 0.3f * t / 0.6f : 0.3f + 0.9f * (t - 0.6f) / 0.4f);
        co_await NextFrame();
    }
    c.engineRpm = c.minEngineRpm;
    c.engineStarting = false;
    c.engineRunning = true;
}

}  // namespace engine
