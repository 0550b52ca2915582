#pragma once

#include <string>

#include "platform/core/Component.h"

// What the walk-around garage shows of a parked car: its name and the fill
// (0 to 1) of its top speed, acceleration and control bars.
class CarStats : public engine::Component {
public:
    std::string CarName;
    float TopSpeedValue = 0.0f;
    float AccelValue = 0.0f;
    float ControlValue = 0.0f;
};
