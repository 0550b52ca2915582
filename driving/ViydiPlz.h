#pragma once

#include "platform/core/Component.h"

// The exit button of a drive: from the walk-around garage it leaves for the
// main menu, from anywhere else for the customisation garage.
class ViydiPlz : public engine::Component {
public:
    void VihodVGarazh();
};
