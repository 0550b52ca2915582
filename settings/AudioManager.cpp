/*
 * Start picks a track and restores the saved volume. PlayCurrent starts the music together with a
 * timer sequence, and the timer ends in ChangeTrack, which calls PlayCurrent again, so each track
 * with a listed length schedules its successor.
 */
#include "settings/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<AudioManager> AudioManager::Instance;

REGISTER_COMPONENT(AudioManager) {
    type.Field("tracks", &AudioManager::tracks)
        .Field("trackLength", &AudioManager::trackLength)
        .Field("currTrack", &AudioManager::currTrack)
        .Method("SetVolume", &AudioManager::SetVolume)
        .Method("ChangeTrack", &AudioManager::ChangeTrack);
}

void AudioManager::Awake() { Instance = this; }

void AudioManager::Start() {
    TimerTime = 0;
    if (tracks.empty()) {
        engine::Log::Line("[AudioManager] no music tracks in the scene");
    } else {
        currTrack = engine::Random::Range(0, static_cast<int>(tracks.size()));
        PlayCurrent();
    }
    // Going through SetVolume clamps the stored value and writes it back.
    SetVolume(static_cast<float>(engine::PlayerPrefs::GetInt("MusicVolume", kDefaultVolume)));
}

void AudioManager::ChangeTrack() {
    if (tracks.empty()) return;
    // With three tracks, index 2 is followed by 0.
    currTrack = currTrack + 1 >= static_cast<int>(tracks.size()) ? 0 : currTrack + 1;
    PlayCurrent();
}

void AudioManager::PlayCurrent() {
    engine::SoundManager::PlayMusic(tracks[currTrack]);
    // A track without its length in the list plays on until the scene ends.
    if (currTrack < static_cast<int>(trackLength.size())) StartSequence(autoTrackChangeTimer(trackLength[currTrack]));
}

engine::Sequence AudioManager::autoTrackChangeTimer(float time) {
    co_await engine::WaitSeconds(time);
    ChangeTrack();
}

void AudioManager::SetVolume(float volume) {
    // Comes first because clamp lets NaN through, and converting NaN to int is undefined.
    if (!std::isfinite(volume)) {
        engine::Log::Line("[AudioManager] a music volume that is no number is refused");
        return;
    }
    volume = std::clamp(volume, 0.0f, 100.0f);
    // Only the saved number loses its fraction: 45.7 is stored as 45 but played at 0.457.
    engine::PlayerPrefs::SetInt("MusicVolume", static_cast<int>(volume));
    engine::SoundManager::SetMusicVolume(volume / 100.0f);
}
