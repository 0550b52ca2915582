#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// The loudness shape of a note: a linear attack, an exponential decay toward
// the sustain level, and a release that falls smoothly to silence once the
// note is let go. Times in seconds; decay is the time constant.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;

    // Gain 0..1 at t seconds into a note held for `held` seconds.
    float At(float t, float held) const {
        if (t < 0.0f) return 0.0f;
        const float level = Level(std::min(t, held));
        if (t < held) return level;
        const float r = release > 0.0f ? 1.0f - (t - held) / release : 0.0f;
        return r > 0.0f ? level * r * r : 0.0f;
    }

    // Seconds from the start of a note held `held` seconds until it is silent.
    float Length(float held) const { return held + release; }

private:
    float Level(float t) const {
        if (t < attack) return t / attack;
        return sustain + (1.0f - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4f));
    }
};

}  // namespace engine
