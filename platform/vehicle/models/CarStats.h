#pragma once

#include <string>

namespace engine {

// What the garage shows about a car and what its handling is tuned towards.
struct CarStats {
    std::string name;           // shown to the player: "Sports car"
    float topSpeed = 0.0f;      // km/h
    float acceleration = 0.0f;  // 0 sluggish .. 1 fastest off the line
    float control = 0.0f;       // 0 slides and rolls .. 1 grips and turns in sharply
};

}  // namespace engine
