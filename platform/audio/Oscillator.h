#pragma once

#include <numbers>

#include "platform/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator at 44100 Hz. Saw and square are
// band-limited (polyBLEP), so high notes do not alias into whistles.
// Defined here so that the music's inner loops inline it.
class Oscillator {
public:
    explicit Oscillator(Wave wave, float pulseWidth = 0.5f) : wave_(wave), pulseWidth_(pulseWidth) {}

    // The next sample (-1..1) at this frequency in Hz.
    float Next(float hz) {
        const float dt = hz / static_cast<float>(AudioClip::kSampleRate);
        const float t = phase_;
        float out = 0.0f;
        switch (wave_) {
            case Wave::Sine:
                out = FastSine(t);
                break;
            case Wave::Triangle:
                out = 1.0f - 4.0f * (t < 0.5f ? 0.5f - t : t - 0.5f);
                break;
            case Wave::Saw:
                out = 2.0f * t - 1.0f - PolyBlep(t, dt);
                break;
            case Wave::Square: {
                out = t < pulseWidth_ ? 1.0f : -1.0f;
                out += PolyBlep(t, dt);
                float falling = t - pulseWidth_;
                if (falling < 0.0f) falling += 1.0f;
                out -= PolyBlep(falling, dt);
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;  // audible frequencies step less than a cycle
        return out;
    }

    // Phase in cycles, 0..1.
    void SetPhase(float phase) { phase_ = phase; }

    // sin(2 pi t) for t in 0..1, within 0.02% of full scale: a polynomial
    // where a music loop would otherwise spend its time in the library sine.
    static float FastSine(float t) {
        // Fold onto -0.25..0.25 of a cycle, where the odd polynomial fits sine well.
        float x = t < 0.5f ? t : t - 1.0f;
        if (x > 0.25f) x = 0.5f - x;
        else if (x < -0.25f) x = -0.5f - x;
        const float a = 2.0f * std::numbers::pi_v<float> * x;
        const float a2 = a * a;
        return a * (1.0f - a2 / 6.0f * (1.0f - a2 / 20.0f * (1.0f - a2 / 42.0f)));
    }

private:
    // Smooths the jump of a discontinuity at phase 0 over one sample each side.
    static float PolyBlep(float t, float dt) {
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

    Wave wave_;
    float pulseWidth_;  // square only: fraction of the cycle spent high
    float phase_ = 0.0f;
};

}  // namespace engine
