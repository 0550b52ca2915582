/*
 * Switches the steering scheme in the vehicle settings and colours the buttons to match. The
 * scheme is kept as two flags, and arrows is the state with both off. Start only reads the flags,
 * while ChangeControl writes them and then recolours.
 */
#include "round/ControlButtons.h"

#include "platform/scene/TypeRegistry.h"

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

REGISTER_COMPONENT(ControlButtons) {
    type.Field("Arrows", &ControlButtons::Arrows)
        .Field("Acelerometr", &ControlButtons::Acelerometr)
        .Field("SteeringWheel", &ControlButtons::SteeringWheel)
        .Method("ChangeControl", &ControlButtons::ChangeControl)
        .Method("ChangeController", &ControlButtons::ChangeController);
}

engine::VehicleSettings& ControlButtons::ControllerSettings() {
    // Keeps a pointer rather than a copy, so changes made through it reach the settings object
    // itself.
    if (!ControllerSettingsInstance) ControllerSettingsInstance = &engine::VehicleSettings::Get();
    return *ControllerSettingsInstance;
}

void ControlButtons::Start() {
    const engine::VehicleSettings& settings = ControllerSettings();
    // The wheel is tested first, so it is the one shown if both flags are on.
    if (settings.useSteeringWheel) SetButtonColor(kSteeringWheel);
    else if (settings.useAccelerometer) SetButtonColor(kAccelerometer);
    else SetButtonColor(kArrows);
}

void ControlButtons::ChangeControl(int index) {
    ChangeController(index);
    SetButtonColor(index);
}

void ControlButtons::ChangeController(int index) {
    // Without this check an index such as 5 would clear both flags below and so select the arrows.
    if (index < kArrows || index > kSteeringWheel) return;
    engine::VehicleSettings& settings = ControllerSettings();
    // Both flags are written every time, so choosing one scheme drops the other: index 1 sets the
    // accelerometer and clears the wheel.
    settings.useAccelerometer = index == kAccelerometer;
    settings.useSteeringWheel = index == kSteeringWheel;
}

void ControlButtons::SetButtonColor(int index) {
    ResetButtonsColor();
    engine::UIImage* chosen = index == kArrows           ? Arrows.get()
                              : index == kAccelerometer  ? Acelerometr.get()
                              : index == kSteeringWheel  ? SteeringWheel.get()
                                                         : nullptr;
    if (chosen) chosen->color = kGreen;
}

void ControlButtons::ResetButtonsColor() {
    for (engine::UIImage* image : {Arrows.get(), Acelerometr.get(), SteeringWheel.get()}) {
        if (image) image->color = kWhite;
    }
}
