#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The 3D arrow over the car that points at the checkpoint mission's current
// checkpoint. It starts hidden; the scene shows it when the mission begins.
class ArrowScript : public engine::Component {
public:
    // The checkpoint the arrows point at after each frame; the checkpoint
    // mission sets it whenever it changes its current one (none: an arrow stays as it is).
    static engine::Ref<engine::Object> checkpoint;

    void Awake() override;
    void LateUpdate() override;
};
