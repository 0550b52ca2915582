#pragma once

#include <cstdint>

namespace engine {

// White noise from its own seeded generator (xorshift), so synthesising a
// sound never draws from the game's random source and always gives the same
// samples.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    // Uniform in -1..1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // Uniform in 0..1.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t state_;
};

}  // namespace engine
