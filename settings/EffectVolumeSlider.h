#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The effects volume slider of the options panel (0 to 100 percent): crashes,
// engines and clicks. Shows the saved "EffectVolume" and saves a move.
class EffectVolumeSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> volumeSlider;
    engine::Ref<engine::Text> valueText;  // the percentage, when set

    static constexpr int kDefaultVolume = 100;

    // Bound to the slider's value change.
    void SetEffectVolumeBySlider();
    // The saved volume (percent) applied to the sound manager.
    static void ApplySaved();

    void OnEnable() override;

private:
    void ShowValue();
};
