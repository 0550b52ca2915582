#include "settings/MusicVolumeSlider.h"

#include <sstream>

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "settings/AudioManager.h"

REGISTER_COMPONENT(MusicVolumeSlider) {
    type.Field("volumeSlider", &MusicVolumeSlider::volumeSlider)
        .Method("SetMusicVolumeBySlider", &MusicVolumeSlider::SetMusicVolumeBySlider);
}

// Before its start the scene's AudioManager has not yet brought back the saved volume.
void MusicVolumeSlider::OnEnable() {
    if (started_) ShowSaved();
}

void MusicVolumeSlider::Start() {
    started_ = true;
    ShowSaved();
}

// A value that differs from the slider's tells its listeners, as a move does.
void MusicVolumeSlider::ShowSaved() {
    if (volumeSlider) volumeSlider->SetValue(static_cast<float>(engine::PlayerPrefs::GetInt("MusicVolume", kDefaultVolume)));
}

void MusicVolumeSlider::SetMusicVolumeBySlider() {
    if (!volumeSlider) return;
    const float value = volumeSlider->value;
    std::ostringstream line;
    line << "VolumeSlider value: " << value << " VolumeSlider value/100: " << value / 100.0f;
    engine::Log::Line(line.str());
    if (!AudioManager::Instance) {
        engine::Log::Line("[MusicVolumeSlider] no AudioManager in the scene; the volume is not changed");
        return;
    }
    AudioManager::Instance->SetVolume(value);
    std::ostringstream after;
    after << "Music volume: " << engine::SoundManager::musicVolume();
    engine::Log::Line(after.str());
}
