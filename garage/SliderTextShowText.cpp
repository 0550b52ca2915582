#include "garage/SliderTextShowText.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SliderTextShowText) {
    // Written "Type" in scene files, where "type" names the component.
    type.Field("Type", &SliderTextShowText::type).Method("ShowValue", &SliderTextShowText::ShowValue);
}

namespace {

// By type, the captions of positions 1 to 3; nullptr: none.
constexpr const char* kCaptions[3][3] = {
    {"realistic", "DRIFT", "simple"},  // DrivingType
    {"FWD", "RWD", "AWD"},             // DriveType
    {"AUTO", "MANUAL", nullptr},       // Gear
};

}  // namespace

void SliderTextShowText::Awake() { txt = GetComponent<engine::Text>(); }

void SliderTextShowText::ShowValue(float value) {
    const int position = static_cast<int>(std::floor(value));
    char number[32];
    std::snprintf(number, sizeof number, "%g", value);
    engine::Log::Line(std::string("value: ") + number);
    engine::Log::Line("showvalue " + std::to_string(position));
    if (position < 1 || position > 3 || !txt) return;
    if (const char* caption = kCaptions[static_cast<int>(type)][position - 1]) txt->text = caption;
}
