#pragma once

#include <string>

#include "platform/audio/Audio.h"

namespace engine {

// The game's sound manager: music, effects and interface sounds by name from
// the SoundLibrary, with separate music and effect volumes (0..1), a mute
// and a pause of everything (while an ad shows). Volumes start at 1.
class SoundManager {
public:
    // Starts a music loop from its beginning, crossfading for a second from
    // the track before. A name the library does not have is logged once and
    // the music playing goes on.
    static void PlayMusic(const std::string& name);
    // Fades the music out over a second.
    static void StopMusic();
    // The track last started; "" when none.
    static const std::string& currentMusic();
    // Its voice, to follow it in Audio; 0 when none.
    static VoiceId musicVoice();

    // A one-shot game effect at volume (0..1) times the effect volume.
    static void PlayEffect(const std::string& name, float volume = 1.0f);
    // A one-shot interface sound (button clicks) at the effect volume.
    static void PlayUISound(const std::string& name);

    static float musicVolume();
    // Clamped to 0..1 and applied to the music playing; a value that is no number is refused with a log line.
    static void SetMusicVolume(float volume);
    static float effectVolume();
    // Clamped to 0..1; applies to effects started from now on.
    static void SetEffectVolume(float volume);

    static bool muted();
    static void SetMuted(bool muted);
    static bool paused();
    static void SetPaused(bool paused);

    // Back to no music, full volumes, not muted, not paused.
    static void Reset();
};

}  // namespace engine
