#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Text.h"

// A three-position slider's caption in words: the handling preset, the
// drivetrain or the gearbox.
class SliderTextShowText : public engine::Component {
public:
    enum class Type { DrivingType, DriveType, Gear };

    Type type = Type::DrivingType;
    engine::Ref<engine::Text> txt;  // the text on this object

    // The caption of the position (the value rounded down); a position
    // without a caption leaves the text as it is.
    void ShowValue(float value);

    void Awake() override;
};

template <>
struct engine::EnumNames<SliderTextShowText::Type> {
    static constexpr std::pair<const char*, SliderTextShowText::Type> values[] = {
        {"DrivingType", SliderTextShowText::Type::DrivingType},
        {"DriveType", SliderTextShowText::Type::DriveType},
        {"Gear", SliderTextShowText::Type::Gear}};
};
