#pragma once

#include "platform/core/Component.h"

// A volume that switches off whatever enters it: the body the entering
// collider moves with, or the collider's own object when it has none.
class TriggerDisabler : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
