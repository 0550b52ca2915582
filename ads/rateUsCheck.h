#pragma once

#include "platform/core/Component.h"

// Hides its object for good once the player has pressed a rate button.
class rateUsCheck : public engine::Component {
public:
    void OnEnable() override;
};
