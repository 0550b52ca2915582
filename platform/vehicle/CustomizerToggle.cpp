/*
 * Shows a flag of the current car as text and colour, and inverts it on request. The flag itself
 * is not cached here: Update and ToggleOfCurrent both read it from the car through CarCustomizer,
 * so the display cannot drift from it for longer than a frame.
 */
#include "platform/vehicle/CustomizerToggle.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"

namespace engine {

REGISTER_COMPONENT(CustomizerToggle) {
    type.Field("setting", &CustomizerToggle::setting)
        .Field("state", &CustomizerToggle::state)
        .Field("onColor", &CustomizerToggle::onColor)
        .Field("offColor", &CustomizerToggle::offColor)
        .Method("ToggleOfCurrent", &CustomizerToggle::ToggleOfCurrent);
}

void CustomizerToggle::Start() {
    image = GetComponent<UIImage>();
    bool on = false;
    const CarController* car = CarController::Current();
    // An unknown key is logged here, once; Update meets the same failure every frame and stays
    // silent.
    if (car && !CarCustomizer::GetFlagSetting(*car, setting, on)) {
        Log::Line("[CustomizerToggle] " + gameObject().path() + ": no setting \"" + setting + "\"");
    }
    Update();
}

// Each frame, since a behaviour preset chosen meanwhile sets the driving aids too.
void CustomizerToggle::Update() {
    bool on = false;
    const CarController* car = CarController::Current();
    // On failure the text and colour keep what they last showed.
    if (!car || !CarCustomizer::GetFlagSetting(*car, setting, on)) return;
    if (state) state->text = on ? "ON" : "OFF";
    if (image) image->color = on ? onColor : offColor;
}

void CustomizerToggle::ToggleOfCurrent() {
    CarController* car = CarController::Current();
    bool on = false;
    if (!car || !CarCustomizer::GetFlagSetting(*car, setting, on)) return;
    CarCustomizer::SetFlagSetting(*car, setting, !on);
    Update();
}

}  // namespace engine
