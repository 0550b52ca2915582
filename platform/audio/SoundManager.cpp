/*
 * Keeps the game's sound settings in one function-local state and turns requests by name into
 * voices in Audio. Music has a single remembered voice, which later volume changes and fades act
 * on; effects and interface sounds take the effect volume when they start and are not tracked.
 * Mute works through the master volume, so the two stored volumes survive it.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr float kCrossfadeSeconds = 1.0f;

struct State {
    float music = 1.0f;
    float effects = 1.0f;
    bool muted = false;
    bool paused = false;
    std::string track;
    VoiceId musicVoice = 0;
};

State& state() {
    static State s;
    return s;
}

bool Volume(const char* what, float volume, float& out) {
    // The check comes before the clamp, which would let a NaN through. A refusal leaves out as it
    // was, so a setter can pass the stored volume itself.
    if (!std::isfinite(volume)) {
        Log::Line(std::string("SoundManager: ") + what + " volume refused a value that is no number");
        return false;
    }
    out = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

}  // namespace

void SoundManager::PlayMusic(const std::string& name) {
    State& s = state();
    // The new voice starts before the old one is touched, so a failed start leaves the playing
    // music and its name as they were.
    const VoiceId next = Audio::Play(name, SoundKind::Music, s.music, 1.0f, true);
    if (!next) return;
    Audio::FadeOut(s.musicVoice, kCrossfadeSeconds);
    Audio::FadeIn(next, kCrossfadeSeconds);
    s.musicVoice = next;
    s.track = name;
}

void SoundManager::StopMusic() {
    State& s = state();
    Audio::FadeOut(s.musicVoice, kCrossfadeSeconds);
    s.musicVoice = 0;
    s.track.clear();
}

const std::string& SoundManager::currentMusic() { return state().track; }

VoiceId SoundManager::musicVoice() { return state().musicVoice; }

void SoundManager::PlayEffect(const std::string& name, float volume) {
    float v = 1.0f;
    if (Volume("effect", volume, v)) Audio::Play(name, SoundKind::Effect, v * state().effects);
}

void SoundManager::PlayUISound(const std::string& name) { Audio::Play(name, SoundKind::UI, state().effects); }

float SoundManager::musicVolume() { return state().music; }

void SoundManager::SetMusicVolume(float volume) {
    if (Volume("music", volume, state().music)) Audio::SetVolume(state().musicVoice, state().music);
}

float SoundManager::effectVolume() { return state().effects; }

void SoundManager::SetEffectVolume(float volume) { Volume("effect", volume, state().effects); }

bool SoundManager::muted() { return state().muted; }

void SoundManager::SetMuted(bool muted) {
    state().muted = muted;
    Audio::SetMasterVolume(muted ? 0.0f : 1.0f);
}

bool SoundManager::paused() { return state().paused; }

void SoundManager::SetPaused(bool paused) {
    state().paused = paused;
    Audio::SetAllPaused(paused);
}

void SoundManager::Reset() {
    // Stopped before the state is replaced, because the voice's id is lost with it.
    Audio::Stop(state().musicVoice);
    state() = State{};
    Audio::SetMasterVolume(1.0f);
    Audio::SetAllPaused(false);
}

}  // namespace engine
