#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// Three sliders that pick a colour, one channel each (0 to 1).
class ColorPickerBySliders : public engine::Component {
public:
    glm::vec4 color{1.0f};  // the colour picked, alpha always 1 once the sliders are read
    engine::Ref<engine::Slider> redSlider;
    engine::Ref<engine::Slider> greenSlider;
    engine::Ref<engine::Slider> blueSlider;

    // Puts a colour on the sliders.
    void SetSliderColors(float color_r, float color_g, float color_b, float color_a);

    void Update() override;
};
