#pragma once

#include "platform/core/Component.h"

// A checkpoint's volume: the player's car entering it moves the mission on;
// at the last checkpoint the menu's interface camera comes back and the
// mission's onLastCheckpoint calls (the mode choice) are made.
class checkPointTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
