/*
 * Fills a slider from one float setting of the current car at Start and sends later values back
 * through CarCustomizer. The car is looked up at each call, so writes follow a change of car,
 * while the shown value is read just once.
 */
#include "platform/vehicle/CustomizerSlider.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"

namespace engine {

REGISTER_COMPONENT(CustomizerSlider) {
    type.Field("setting", &CustomizerSlider::setting).Method("SetSettingOfCurrent", &CustomizerSlider::SetSettingOfCurrent);
}

void CustomizerSlider::Start() {
    slider = GetComponent<Slider>();
    const CarController* car = CarController::Current();
    float value = 0.0f;
    // A missing car or slider ends quietly; the log below is for an unknown key.
    if (!car || !slider) return;
    if (!CarCustomizer::GetSetting(*car, setting, value)) {
        Log::Line("[CustomizerSlider] " + gameObject().path() + ": no setting \"" + setting + "\"");
        return;
    }
    slider->SetValue(value);
}

void CustomizerSlider::SetSettingOfCurrent(float value) {
    if (CarController* car = CarController::Current()) CarCustomizer::SetSetting(*car, setting, value);
}

}  // namespace engine
