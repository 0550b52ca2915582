#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Rigidbody;
}

// A push forward for the free ride: while the key is held, the car's body
// gains acceleration m/s^2 along its forward axis (whatever its mass), up to
// maxSpeed.
class BoostForce : public engine::Component {
public:
    std::string key = "B";      // a key name, as the buttons' shortcuts take
    float acceleration = 9.0f;  // m/s^2
    float maxSpeed = 240.0f;    // km/h beyond which the key does nothing

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
};
