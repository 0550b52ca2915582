#pragma once

#include "platform/core/Component.h"

// Starts the round again by loading the active scene anew.
class RestartButton : public engine::Component {
public:
    // Nothing without a scene loader.
    void RestartScene();
};
