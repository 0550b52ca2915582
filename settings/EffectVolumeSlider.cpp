/*
 * The saved preference sits between slider and sound: a move is saved first, then read back and
 * applied.
 */
#include "settings/EffectVolumeSlider.h"

#include <string>

#include "platform/audio/SoundManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(EffectVolumeSlider) {
    type.Field("volumeSlider", &EffectVolumeSlider::volumeSlider)
        .Field("valueText", &EffectVolumeSlider::valueText)
        .Method("SetEffectVolumeBySlider", &EffectVolumeSlider::SetEffectVolumeBySlider);
}

void EffectVolumeSlider::ApplySaved() {
    engine::SoundManager::SetEffectVolume(
        static_cast<float>(engine::PlayerPrefs::GetInt("EffectVolume", kDefaultVolume)) / 100.0f);
}

void EffectVolumeSlider::OnEnable() {
    if (volumeSlider) {
        // Set without notifying, so that opening the panel does not count as a move by the player.
        volumeSlider->SetValueWithoutNotify(
            static_cast<float>(engine::PlayerPrefs::GetInt("EffectVolume", kDefaultVolume)));
    }
    ShowValue();
}

void EffectVolumeSlider::SetEffectVolumeBySlider() {
    if (!volumeSlider) return;
    // The fraction is dropped: 72.9 is saved as 72, applied as 0.72 and shown as 72%.
    engine::PlayerPrefs::SetInt("EffectVolume", static_cast<int>(volumeSlider->value));
    ApplySaved();
    ShowValue();
}

void EffectVolumeSlider::ShowValue() {
    if (volumeSlider && valueText) valueText->text = std::to_string(static_cast<int>(volumeSlider->value)) + "%";
}
