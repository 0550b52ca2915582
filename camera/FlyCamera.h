#pragma once

#include "platform/core/Component.h"

// A free-flying camera: the mouse turns it, the movement keys fly it.
class FlyCamera : public engine::Component {
public:
    static constexpr float kPitchLimit = 90.0f;  // degrees up or down

    float lookSpeed = 15.0f;  // degrees per unit of mouse axis
    float moveSpeed = 15.0f;  // world units per frame at full axis; not scaled by the frame time
    float rotationX = 0.0f;   // degrees of heading about the up axis
    float rotationY = 0.0f;   // degrees of pitch, positive looking up, within the pitch limit

    void Update() override;
};
