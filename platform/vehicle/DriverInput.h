#pragma once

namespace engine {

// What a driver asks of a car in one physics step: the player's devices and
// on-screen controls, or the AI driver.
struct DriverInput {
    float throttle = 0.0f;   // 0..1
    float brake = 0.0f;      // 0..1; held at a standstill it reverses
    float steer = 0.0f;      // -1 full left .. 1 full right
    float handbrake = 0.0f;  // 0..1; above one half the rear wheels lock
    float nitro = 0.0f;      // 0..1; above one half the nitro burns while there is some
};

}  // namespace engine
