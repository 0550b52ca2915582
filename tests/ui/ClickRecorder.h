#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

// Remembers what the buttons and sliders of a test scene called.
class ClickRecorder : public engine::Component {
public:
    std::vector<std::string> clicks;
    std::vector<float> values;

    void Hit(const std::string& who) { clicks.push_back(who); }
    void Value(float v) { values.push_back(v); }
};
