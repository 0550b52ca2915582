#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace engine {

// A slider of the customisation screen bound to one float setting of the
// current car (CarController::Current), named by its key suffix as the
// customisation saves it ("_FrontSuspensionsSpring", "_RearCamber"...): it
// starts at the car's value and a change applies at once.
class CustomizerSlider : public Component {
public:
    std::string setting;  // the key suffix; one of no float setting is logged at start
    Ref<Slider> slider;   // the slider on this object, taken at start

    // The slider's value onto the current car (bound to its change).
    void SetSettingOfCurrent(float value);

    void Start() override;
};

}  // namespace engine
