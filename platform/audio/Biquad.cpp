/*
 * Turns a frequency and a q into filter coefficients. The three shapes share their a terms and
 * differ only in the b terms, and Set scales them all for Process. The stored samples are left
 * alone, which is what allows retuning in mid-sound.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

struct Angle {
    float cosw, alpha;
};

Angle AngleOf(float hz, float q) {
    // Kept below Nyquist so a sweep cannot make the filter unstable.
    const float f = std::clamp(hz, 10.0f, 0.45f * AudioClip::kSampleRate);
    const float w = 2.0f * std::numbers::pi_v<float> * f / static_cast<float>(AudioClip::kSampleRate);
    // The floor under q keeps the division finite when q is 0 or negative.
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
    Biquad f;
    f.SetLowPass(hz, q);
    return f;
}

void Biquad::SetLowPass(float hz, float q) {
    const Angle a = AngleOf(hz, q);
    // The b terms and the a terms both sum to 2 - 2 cosw, so a constant input passes at gain 1.
    Set((1 - a.cosw) / 2, 1 - a.cosw, (1 - a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
    const Angle a = AngleOf(hz, q);
    Biquad f;
    // These b terms sum to 0, so a constant input dies away.
    f.Set((1 + a.cosw) / 2, -(1 + a.cosw), (1 + a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
    return f;
}

Biquad Biquad::BandPass(float hz, float q) {
    const Angle a = AngleOf(hz, q);
    Biquad f;
    f.Set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
    return f;
}

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Process has no factor for its output, so a0 is divided out here.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

}  // namespace engine
