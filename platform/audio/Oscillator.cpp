/*
 * Turns a phase in cycles into one sample per call, then advances that phase by hz over the sample
 * rate, so the pitch can change between calls without a break in the wave.
 */
#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Smooths the jump of a discontinuity at phase 0 over one sample each side.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::Next(float hz) {
    const float dt = hz / static_cast<float>(AudioClip::kSampleRate);
    const float t = phase_;
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0f * std::numbers::pi_v<float> * t);
            break;
        case Wave::Triangle:
            out = 1.0f - 4.0f * std::abs(t - 0.5f);
            break;
        case Wave::Saw:
            // At t = 0 the ramp gives -1 and PolyBlep gives -1, so the output is 0, halfway down
            // the jump from 1 to -1.
            out = 2.0f * t - 1.0f - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            out = t < pulseWidth_ ? 1.0f : -1.0f;
            out += PolyBlep(t, dt);
            // Phase measured from the falling edge, wrapped so that samples just before that edge
            // come out near 1.
            float falling = t - pulseWidth_;
            if (falling < 0.0f) falling += 1.0f;
            out -= PolyBlep(falling, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace engine
