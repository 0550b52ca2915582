#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "garage/ColorPickerBySliders.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

// Paints the garage's car live from the colour sliders: the sliders start at
// the body's own colour, so opening the paint panel changes nothing.
class CarBodyColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> CarBodyMaterial;  // the current car's body paint, taken at start
    engine::Ref<ColorPickerBySliders> ColorPicker;
    glm::vec4 originalCarColor{1.0f};  // the body's colour when the garage opened

    // Paints the body with the picked colour at full opacity.
    void SetCarColor();

    void Start() override;
    void Update() override;
};
