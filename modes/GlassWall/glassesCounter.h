#pragma once

#include "platform/core/Component.h"

// On a glass pane of the glass test: every hit, whatever hits it, is logged
// as the pane's name followed by "Destroyed" and asks the controller to clear
// one group of debris.
class glassesCounter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
