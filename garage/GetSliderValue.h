#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// A slider that mirrors another at a hundred times its scale.
class GetSliderValue : public engine::Component {
public:
    engine::Ref<engine::Slider> targetSlider;  // the slider followed
    engine::Ref<engine::Slider> slider;        // the slider on this object, taken at start

    void Start() override;
    void Update() override;
};
