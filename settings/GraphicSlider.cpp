/*
 * Start places the slider at the current quality level, or at 0 on a first launch, then shows and
 * applies that position. Later calls to ChangeQualityLevel carry the slider's position to the
 * quality settings and the saved preference.
 */
#include "settings/GraphicSlider.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(GraphicSlider) {
    type.Field("qualityLevel", &GraphicSlider::qualityLevel)
        .Field("qualitySlider", &GraphicSlider::qualitySlider)
        .Field("qualityName", &GraphicSlider::qualityName)
        .Method("ChangeQualityLevel", &GraphicSlider::ChangeQualityLevel)
        .Method("DisplayQualityName", &GraphicSlider::DisplayQualityName);
}

void GraphicSlider::Start() {
    if (!qualitySlider) return;
    // A missing key counts as a first launch.
    const bool firstLaunch = engine::PlayerPrefs::GetInt("FirstLaunch", 1) == 1;
    qualitySlider->SetValueWithoutNotify(
        firstLaunch ? 0.0f : static_cast<float>(engine::QualitySettings::GetQualityLevel()));
    DisplayQualityName();
    // The slider was set without notifying, so the level has to be applied by hand here.
    ChangeQualityLevel();
    engine::Log::Line("[GraphicSlider] qualityLevel " + std::to_string(qualityLevel));
}

void GraphicSlider::DisplayQualityName() {
    if (!qualitySlider || !qualityName) return;
    const int position = static_cast<int>(qualitySlider->value);
    // A position outside the known levels leaves the old name standing.
    if (position < 0 || position >= engine::QualitySettings::kLevelCount) return;
    qualityName->text = engine::QualitySettings::levelName(position);
}

void GraphicSlider::ChangeQualityLevel() {
    if (!qualitySlider) return;
    const int level = static_cast<int>(qualitySlider->value);
    // An unchanged level is neither set nor saved again.
    if (level != engine::QualitySettings::GetQualityLevel()) {
        engine::QualitySettings::SetQualityLevel(level);
        // Saves the level the settings report after the change, not the one requested.
        engine::PlayerPrefs::SetInt("QualityLevel", engine::QualitySettings::GetQualityLevel());
    }
    DisplayQualityName();
}
