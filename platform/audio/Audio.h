#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/PlayRecord.h"

namespace engine {

// A sound started by Audio::Play; 0 is no sound.
using VoiceId = uint32_t;

// The voices that sound now: up to 32 at once, mixed by SDL_mixer once the
// AudioSystem has opened a device, and timed by the clock alone in headless
// runs, where nothing is heard but every start is recorded. When all 32 are
// busy a new sound takes the place of the oldest one-shot.
class Audio {
public:
    static constexpr int kVoices = 32;
    static constexpr size_t kPlayedLimit = 10000;

    // Starts a sound of the SoundLibrary at volume 0..1 and playback rate
    // pitch (0.05..4: 2 is an octave up and twice as fast), once or looping.
    // Returns 0, silently after one log line per name, for a name the library
    // does not have.
    static VoiceId Play(const std::string& name, SoundKind kind, float volume, float pitch = 1.0f, bool loop = false);
    // Ends a sound at once (with a few milliseconds' fade, so it does not click).
    static void Stop(VoiceId voice);
    // False once stopped, taken over, or run to the end of a one-shot; false while paused.
    static bool IsPlaying(VoiceId voice);
    static void SetVolume(VoiceId voice, float volume);
    static void SetPitch(VoiceId voice, float pitch);
    // -1 all left, 0 centre, 1 all right.
    static void SetPan(VoiceId voice, float pan);
    static void SetPaused(VoiceId voice, bool paused);
    // Fades from silence to the voice's volume over seconds of real time.
    static void FadeIn(VoiceId voice, float seconds);
    // Fades to silence over seconds of real time, then stops.
    static void FadeOut(VoiceId voice, float seconds);
    // The voice's volume now with its fade (before the master volume); 0 when not playing.
    static float volumeOf(VoiceId voice);

    // Scales every voice (0 mutes) without stopping anything.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    // Holds every voice where it is (an ad is showing), or lets them go on.
    static void SetAllPaused(bool paused);
    static bool allPaused();

    // The newest kPlayedLimit successful plays since the last ClearPlayed, in order.
    static const std::vector<PlayRecord>& played();
    // Plays let go from the record to stay under its limit since the last ClearPlayed.
    static size_t droppedPlays();
    static void ClearPlayed();

    // Whether sound reaches a device (false in headless runs and when it could not be opened).
    static bool deviceOpen();

    // Stops every voice and forgets the records and settings (World::Reset).
    static void Reset();

private:
    friend class AudioSystem;

    // Opens SDL audio and SDL_mixer (44100 Hz, 16-bit stereo); false, with a log line, when it cannot.
    static bool OpenDevice();
    static void CloseDevice();
    // Once a frame: retires voices that ended and applies volumes, fades and pauses.
    static void Update();
};

}  // namespace engine
