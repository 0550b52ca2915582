#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace engine {

// A slider of the customisation screen bound to one channel of a colour
// setting of the current car (CarController::Current), named by its key
// suffix as the customisation saves it ("_WheelsSmokeColor",
// "_HeadlightsColor"): it starts at the car's channel value (0 to 1) and a
// change applies at once, keeping the colour's other channels.
class CustomizerColorSlider : public Component {
public:
    std::string setting;  // the key suffix; one of no colour setting is logged at start
    int channel = 0;      // 0 red, 1 green, 2 blue
    Ref<Slider> slider;   // the slider on this object, taken at start

    // The slider's value onto the current car (bound to its change).
    void SetChannelOfCurrent(float value);

    void Start() override;
};

}  // namespace engine
