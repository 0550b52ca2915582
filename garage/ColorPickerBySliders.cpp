/*
 * Keeps one colour in step with three sliders: SetSliderColors pushes a colour out to them, and
 * Update reads them back every frame.
 */
#include "garage/ColorPickerBySliders.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(ColorPickerBySliders) {
    type.Field("redSlider", &ColorPickerBySliders::redSlider)
        .Field("greenSlider", &ColorPickerBySliders::greenSlider)
        .Field("blueSlider", &ColorPickerBySliders::blueSlider);
}

void ColorPickerBySliders::SetSliderColors(float color_r, float color_g, float color_b, float color_a) {
    if (redSlider) redSlider->SetValue(color_r);
    if (greenSlider) greenSlider->SetValue(color_g);
    if (blueSlider) blueSlider->SetValue(color_b);
    // Set at once, so a reader sees the new colour before the next Update.
    color = {color_r, color_g, color_b, color_a};
}

void ColorPickerBySliders::Update() {
    // A channel without a slider keeps its last value; alpha becomes 1 whatever SetSliderColors
    // was given.
    color = {redSlider ? redSlider->value : color.r, greenSlider ? greenSlider->value : color.g,
             blueSlider ? blueSlider->value : color.b, 1.0f};
}
