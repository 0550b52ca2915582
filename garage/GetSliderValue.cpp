/*
 * Polls the target slider on each update, so 0.25 there is passed on here as 25.
 */
#include "garage/GetSliderValue.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(GetSliderValue) { type.Field("targetSlider", &GetSliderValue::targetSlider); }

void GetSliderValue::Start() { slider = GetComponent<engine::Slider>(); }

void GetSliderValue::Update() {
    if (slider && targetSlider) slider->SetValue(targetSlider->value * 100.0f);
}
