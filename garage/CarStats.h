#pragma once

#include <string>

#include "platform/core/Component.h"

// What the walk-around garage shows about a parked car when the player looks
// at it: its name and the fill of its three rating bars.
class CarStats : public engine::Component {
public:
    std::string CarName;       // the name shown
    float TopSpeedValue = 0.0f;  // 0..1, the top speed bar
    float AccelValue = 0.0f;     // 0..1, the acceleration bar
    float ControlValue = 0.0f;   // 0..1, the control bar
};
