#pragma once

#include "platform/core/Component.h"

// Makes a target car explode when the player's car touches it. Shortly
// after the round starts every part of the target hangs loose.
class ExplosionTrigger : public engine::Component {
public:
    // Every part of the target hangs loose three real seconds after the start.
    void Start() override;
    // The player's car touched the target: it loses control and the target blows up.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
