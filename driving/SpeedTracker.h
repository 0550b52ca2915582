#pragma once

#include "platform/core/Component.h"

// The speed trap of the wall crash test: the first body to enter the volume
// has the player's car's speed (km/h) recorded as the test's impact speed.
class SpeedTracker : public engine::Component {
public:
    bool check = false;  // the speed has been taken; later entries do nothing

    void OnTriggerEnter(engine::Collider& other) override;
};
