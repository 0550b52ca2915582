#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace engine {

// A button of the customisation screen that switches one on/off setting of
// the current car (CarController::Current), named by its key suffix as the
// customisation saves it ("_ABS", "_ESP", "_TCS", "_SH"...): it starts at the
// car's value, each press turns it over at once, and it shows which it is
// by its state text and its colour, following the car.
class CustomizerToggle : public Component {
public:
    std::string setting;  // the key suffix; one of no on/off setting is logged at start
    Ref<Text> state;      // shows "ON" or "OFF"
    glm::vec4 onColor{1.0f, 0.55f, 0.08f, 1.0f};
    glm::vec4 offColor{0.16f, 0.19f, 0.25f, 0.96f};
    Ref<UIImage> image;   // the image on this object, taken at start

    // Turns the current car's setting over (bound to the button).
    void ToggleOfCurrent();

    void Start() override;
    void Update() override;
};

}  // namespace engine
