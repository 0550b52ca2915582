/*
 * Ties a UI slider to one component of a colour setting: Start pulls the value out of
 * CarCustomizer, and SetChannelOfCurrent pushes changes back. Both look the current car up anew,
 * so a change lands on whichever car is current at that moment.
 */
#include "platform/vehicle/CustomizerColorSlider.h"

#include <glm/vec4.hpp>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"

namespace engine {

REGISTER_COMPONENT(CustomizerColorSlider) {
    type.Field("setting", &CustomizerColorSlider::setting)
        .Field("channel", &CustomizerColorSlider::channel)
        .Method("SetChannelOfCurrent", &CustomizerColorSlider::SetChannelOfCurrent);
}

void CustomizerColorSlider::Start() {
    slider = GetComponent<Slider>();
    const CarController* car = CarController::Current();
    glm::vec4 color;
    if (!car || !slider) return;
    if (channel < 0 || channel > 2 || !CarCustomizer::GetColorSetting(*car, setting, color)) {
        Log::Line("[CustomizerColorSlider] " + gameObject().path() + ": no colour channel " + std::to_string(channel) +
                  " of \"" + setting + "\"");
        return;
    }
    slider->SetValue(color[channel]);
}

void CustomizerColorSlider::SetChannelOfCurrent(float value) {
    CarController* car = CarController::Current();
    glm::vec4 color;
    // The channel test must stay ahead of the indexing below, which would otherwise run past the
    // vec4; 3, the alpha, is refused as well.
    if (!car || channel < 0 || channel > 2 || !CarCustomizer::GetColorSetting(*car, setting, color)) return;
    color[channel] = value;
    CarCustomizer::SetColorSetting(*car, setting, color);
}

}  // namespace engine
