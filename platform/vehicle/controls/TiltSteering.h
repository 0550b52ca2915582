#pragma once

#include "platform/core/Component.h"

namespace engine {

// Steering by tilting the device: the sideways pull of gravity
// (engine::Input::acceleration().x, in g) holds the "steer" control, full lock
// at fullTilt. Where there is no sensor (it reads zero), a gamepad's right
// stick stands in, and without one the mouse across the window does.
class TiltSteering : public Component {
public:
    float fullTilt = 0.45f;  // g of sideways pull for full lock
    float deadZone = 0.05f;  // share of full lock ignored around the centre

    // The steering share this frame, -1 left .. 1 right.
    float Read() const;

    void Update() override;
    void OnDisable() override;
};

}  // namespace engine
