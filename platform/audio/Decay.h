#pragma once

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

// An exponential fall from 1 with a time constant in seconds, one sample at a
// time: a multiply per sample instead of an exp, for the many drum hits of a
// music loop. Next() gives e^(-t/timeConstant) for t = 0, 1/44100, ...
class Decay {
public:
    explicit Decay(float timeConstant)
        : factor_(std::exp(-1.0f / (timeConstant * static_cast<float>(AudioClip::kSampleRate)))) {}

    float Next() {
        const float v = value_;
        value_ *= factor_;
        return v;
    }

private:
    float factor_;
    float value_ = 1.0f;
};

}  // namespace engine
