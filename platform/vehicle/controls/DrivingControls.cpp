/*
 * Picks one steering scheme from two settings flags and switches the scheme objects to match.
 * ShowScheme runs on enabling and again each frame, so the settings need not announce a change.
 * The nitro button is outside this choice and follows SetNitroVisible.
 */
#include "platform/vehicle/controls/DrivingControls.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

void DrivingControls::OnEnable() { ShowScheme(); }

void DrivingControls::Update() { ShowScheme(); }

void DrivingControls::SetNitroVisible(bool visible) {
    if (nitroButton) nitroButton->SetActive(visible);
}

void DrivingControls::ShowScheme() {
    const VehicleSettings& settings = VehicleSettings::Get();
    const bool wheel = settings.useSteeringWheel;
    // The wheel wins when both flags are set: wheel is true, tilt false, and the arrows stay
    // hidden. Exactly one of the three show calls below therefore passes true.
    const bool tilt = !wheel && settings.useAccelerometer;
    // SetActive only on a change: activating an object again would restart its components.
    auto show = [](Object* o, bool on) {
        if (o && o->activeSelf() != on) o->SetActive(on);
    };
    show(steeringWheel.get(), wheel);
    show(tiltSteering.get(), tilt);
    show(arrowButtons.get(), !wheel && !tilt);
}

REGISTER_COMPONENT(DrivingControls) {
    type.Field("arrowButtons", &DrivingControls::arrowButtons)
        .Field("steeringWheel", &DrivingControls::steeringWheel)
        .Field("tiltSteering", &DrivingControls::tiltSteering)
        .Field("nitroButton", &DrivingControls::nitroButton)
        .Method("SetNitroVisible", &DrivingControls::SetNitroVisible);
}

}  // namespace engine
