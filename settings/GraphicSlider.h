#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The graphics quality slider of the options panel: positions 0 to 2 are the
// renderer's quality levels "low", "medium" and "high". A first launch starts
// at "low" whatever the renderer was at; a chosen level is saved as
// "QualityLevel" so that SavedSettings brings it back at the next launch.
class GraphicSlider : public engine::Component {
public:
    int qualityLevel = 0;
    engine::Ref<engine::Slider> qualitySlider;
    engine::Ref<engine::Text> qualityName;

    // Bound to the slider's value change: sets the renderer's level to the slider's.
    void ChangeQualityLevel();
    // Writes the name of the slider's level; a position past the levels leaves the text.
    void DisplayQualityName();

    void Start() override;
};
