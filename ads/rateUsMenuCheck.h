#pragma once

#include "platform/core/Component.h"

// Hides a main-menu rate-us element on the very first launch.
class rateUsMenuCheck : public engine::Component {
public:
    void Start() override;
};
