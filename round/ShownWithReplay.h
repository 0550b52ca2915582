#pragma once

#include "platform/core/Component.h"

// Shows its object (a REPLAY button) only in a round that records a replay:
// the interface is shared with rounds that keep none, such as the free rides.
class ShownWithReplay : public engine::Component {
public:
    void OnEnable() override;
};
