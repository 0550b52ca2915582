#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// The handling slider: positions 1 to 3 choose the simulator, drift and fun
// presets for every car.
class CarBehaviourSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> carBehaviourSlider;

    // Chooses the preset of the slider's position; other positions change nothing.
    void SetBehaviourTypeBySlider(engine::Object* slider);

    // Puts the slider at the preset in use (simulator 1, drift 2, any other 3).
    void Start() override;

private:
    bool showingPreset_ = false;  // the slider is being put where the preset stands, not moved by the player
};
