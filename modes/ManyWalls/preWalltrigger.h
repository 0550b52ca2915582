#pragma once

#include "platform/core/Component.h"

// The volume just before the first wall of the many-walls test: every body
// that enters it starts the walls' slow motion and close camera again.
class preWalltrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
