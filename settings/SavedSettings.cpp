/*
 * Applies the saved settings once, as the component awakes; without a saved "QualityLevel" the
 * renderer's level is left alone, so the 0 passed to GetInt does not come into play.
 */
#include "settings/SavedSettings.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/TypeRegistry.h"
#include "settings/EffectVolumeSlider.h"
#include "settings/FullscreenToggle.h"

REGISTER_COMPONENT(SavedSettings) {}

void SavedSettings::Awake() {
    EffectVolumeSlider::ApplySaved();
    FullscreenToggle::ApplySaved();
    if (engine::PlayerPrefs::HasKey("QualityLevel")) {
        engine::QualitySettings::SetQualityLevel(engine::PlayerPrefs::GetInt("QualityLevel", 0));
    }
}
