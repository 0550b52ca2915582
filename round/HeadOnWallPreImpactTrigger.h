#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The volume just before the wall: the first body to enter it takes the
// car's speed as the impact speed and ends the player's control.
class HeadOnWallPreImpactTrigger : public engine::Component {
public:
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence RoundEnd();
};
