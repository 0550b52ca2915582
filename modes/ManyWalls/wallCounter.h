#pragma once

#include "platform/core/Component.h"

// On each wall of the many-walls test: every hit on the wall adds one to the
// controller's running count (the results count the broken walls afresh).
class wallCounter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
