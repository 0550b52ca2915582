#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The one seeded random source of the whole game; --seed fixes it so that a
// headless run replays exactly.
class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    // A point uniformly distributed on the unit sphere.
    static glm::vec3 OnUnitSphere();
};

}  // namespace engine
