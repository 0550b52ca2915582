/*
 * Decides the car's direction and gear, and derives the ratio between engine and wheels.
 * SelectDirection runs before the engine drives and Update after it, so shifts are judged on the
 * revs of the step just made. Gear, direction and shift state live on the car; this class keeps
 * the two timers behind them.
 */
#include "platform/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/CarController.h"

namespace engine {

namespace {

// The top gear at the rev limit reaches this much more than maxSpeed, so
// that nitro can pass it.
constexpr float kTopGearHeadroom = 1.15f;

}  // namespace

float Gearbox::FinalDriveRatio() const {
    const CarController& c = car_;
    const WheelCollider* wheel = c.rearLeftWheelCollider ? c.rearLeftWheelCollider.get() : c.frontLeftWheelCollider.get();
    const float radius = wheel ? wheel->radius : 0.33f;
    const float top = c.gearRatios.empty() ? 1.0f : c.gearRatios.back();
    // For 180 km/h and a 0.33 m wheel this is 57.5 m/s, or about 174 rad/s. The floor of 1 m/s
    // keeps the division below finite when maxSpeed is 0.
    const float wheelTurn = std::max(c.maxSpeed * kTopGearHeadroom / 3.6f, 1.0f) / radius;  // rad/s
    return c.maxEngineRpm / kRadPerSecToRpm / (wheelTurn * top);
}

float Gearbox::Ratio() const {
    const CarController& c = car_;
    return (c.reversing ? c.reverseRatio : c.gearRatios[std::clamp(c.currentGear, 0, int(c.gearRatios.size()) - 1)]) *
           FinalDriveRatio();
}

void Gearbox::SelectDirection(const DriverInput& input, float dt) {
    CarController& c = car_;
    const bool standing = std::abs(c.forwardSpeed) < 2.0f;
    if (!c.reversing && standing && input.brake > 0.1f && input.throttle < 0.1f) {
        reverseHold_ += dt;
        // A short tap of the brake does not engage reverse: at 0.02 s a step it takes the eighth
        // step.
        if (reverseHold_ >= 0.15f) {
            c.reversing = true;
            c.currentGear = 0;
        }
    } else if (c.reversing && standing && input.throttle > 0.1f && input.brake < 0.1f) {
        c.reversing = false;
        reverseHold_ = 0.0f;
    } else if (!c.reversing) {
        reverseHold_ = 0.0f;
    }
}

void Gearbox::ShiftTo(int gear) {
    car_.currentGear = gear;
    car_.changingGear = true;
    shiftTimer_ = car_.gearShiftTime;
}

int Gearbox::Update(float gas, float dt) {
    CarController& c = car_;
    if (c.changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0.0f) c.changingGear = false;
        return 0;
    }
    if (c.reversing) return 0;
    const int last = static_cast<int>(c.gearRatios.size()) - 1;
    c.currentGear = std::clamp(c.currentGear, 0, last);
    const float upRpm = c.gearShiftingThreshold * c.maxEngineRpm;
    if (c.currentGear < last && c.engineRpm > upRpm && c.forwardSpeed > 5.0f && gas > 0.05f) {
        ShiftTo(c.currentGear + 1);
        return 1;
    }
    if (c.currentGear > 0) {
        // The revs the next lower gear would give at the same wheel speed: 3000 rpm going from
        // ratio 1.5 to 2.0 gives 4000. Shifting down below 80 % of upRpm leaves a gap to the
        // upshift point, so the box does not hunt between two gears.
        const float lowerRpm = c.engineRpm * c.gearRatios[c.currentGear - 1] / c.gearRatios[c.currentGear];
        if (lowerRpm < 0.8f * upRpm) {
            ShiftTo(c.currentGear - 1);
            return -1;
        }
    }
    return 0;
}

}  // namespace engine
