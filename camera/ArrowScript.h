#pragma once

#include "platform/core/Component.h"

// The 3D arrow over the car that points at the checkpoint mission's current
// checkpoint. It starts hidden; the scene shows it when the mission begins.
class ArrowScript : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
};
