#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

// A slider's numeric caption: the value followed by a unit.
class SliderTextShow : public engine::Component {
public:
    engine::Ref<engine::Text> txt;  // the text on this object, taken when created
    std::string add;                // written right after the number ("%", " km/h")

    // The value as a plain number (0.5, 12) followed by add.
    void ShowValue(float value);
    // The value times 100, truncated to a whole number, followed by add.
    void ShowValueMultipliedBy100(float value);
    // The drivetrain slider's caption sets the garage car's drivetrain (1 FWD, 2 RWD, 3 AWD).
    void ShowValueWheelDrive(float value);

    void Awake() override;

private:
    // A value that came before the caption was created shows after the next physics step.
    engine::Sequence ShowLater(float value);
};
