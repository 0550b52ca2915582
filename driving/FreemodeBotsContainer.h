#pragma once

#include "platform/core/Component.h"

// The traffic of the "FREEMODE" free ride: the cars placed under this
// object drive with running engines and no car health from the start; none
// is of the model the player drives.
class FreemodeBotsContainer : public engine::Component {
public:
    void Start() override;
};
