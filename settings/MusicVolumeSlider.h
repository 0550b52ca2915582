#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// The music volume slider of the options panel (0 to 100 is the whole
// volume): shows the saved "MusicVolume" and hands a move to AudioManager.
class MusicVolumeSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> volumeSlider;

    static constexpr int kDefaultVolume = 5;

    // Bound to the slider's value change.
    void SetMusicVolumeBySlider();

    void OnEnable() override;
    void Start() override;

private:
    void ShowSaved();
    bool started_ = false;
};
