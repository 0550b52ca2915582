#pragma once

namespace engine {

// A second-order filter (the usual audio cookbook forms) at 44100 Hz.
// Frequencies in Hz; q 0.707 is flat, higher rings.
class Biquad {
public:
    static Biquad LowPass(float hz, float q = 0.707f);
    static Biquad HighPass(float hz, float q = 0.707f);
    // Unity gain at the centre frequency.
    static Biquad BandPass(float hz, float q);

    // Retunes a low-pass in place, keeping its state (for sweeps).
    void SetLowPass(float hz, float q = 0.707f);

    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace engine
