#pragma once

#include "platform/core/Component.h"

// In the start scene: brings back the player's settings of the last run
// (effects volume, fullscreen, graphics quality) before the first menu shows.
// The music volume comes back with each scene's AudioManager.
class SavedSettings : public engine::Component {
public:
    void Awake() override;
};
