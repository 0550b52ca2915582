#pragma once

#include "platform/core/Component.h"

// Holds one parked copy of every car model. When the round starts it brings
// out the copy of the model the player drives, heavy and uncontrollable, as
// a target that explodes when the player rams it.
class ExplodeCarsContainer : public engine::Component {
public:
    static constexpr float kTargetMass = 7000.0f;  // kg

    void Start() override;
};
