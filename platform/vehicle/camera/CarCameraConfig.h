#pragma once

#include "platform/core/Component.h"

namespace engine {

class DrivingCamera;

// A car's own third-person camera: how far behind and how high the driving
// camera follows it. The camera takes it over when it starts following the car.
class CarCameraConfig : public Component {
public:
    float distance = 6.0f;  // m
    float height = 2.0f;    // m

    void ApplyTo(DrivingCamera& camera) const;
    // Applies it to the scene's active driving camera; logs when there is none.
    void SetCameraSettings();
};

}  // namespace engine
