#pragma once

namespace engine {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator at 44100 Hz. Saw and square are
// band-limited (polyBLEP), so high notes do not alias into whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave, float pulseWidth = 0.5f) : wave_(wave), pulseWidth_(pulseWidth) {}

    // The next sample (-1..1) at this frequency in Hz.
    float Next(float hz);
    // Phase in cycles, 0..1.
    void SetPhase(float phase) { phase_ = phase; }

private:
    Wave wave_;
    float pulseWidth_;  // square only: fraction of the cycle spent high
    float phase_ = 0.0f;
};

}  // namespace engine
