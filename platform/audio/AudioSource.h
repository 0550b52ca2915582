#pragma once

#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace engine {

// A sound in the scene: a clip of the SoundLibrary played from this object.
// With a spatial blend above 0 it fades and pans by its distance and side
// from the AudioListener. Volume and pitch may change while it plays (an
// engine's pitch following its rpm).
class AudioSource : public Component {
public:
    std::string clip;            // a name of the SoundLibrary
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback rate 0.05..4: 2 is an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true;     // plays each time the object becomes active
    float spatialBlend = 0.0f;   // 0 heard alike everywhere, 1 fully by distance
    float minDistance = 1.0f;    // m: full volume up to here
    float maxDistance = 50.0f;   // m: silent from here on, falling linearly between

    // Starts the clip from its beginning (again, if it was playing); an
    // inactive or disabled source logs and plays nothing.
    void Play();
    void Stop();
    // Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // False while paused, after Stop and after a one-shot has ended.
    bool isPlaying() const;
    // The sound this source plays now, to follow it in Audio; 0 when none.
    VoiceId voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Volume factor and pan from the listener's position now.
    void Spatial(float& gain, float& pan) const;

    VoiceId voice_ = 0;
    float appliedPitch_ = 1.0f;
    bool reportedNoClip_ = false;
};

}  // namespace engine
