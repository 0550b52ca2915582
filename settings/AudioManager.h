#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The scene's music: a random track of its list when the scene starts, then
// the next one each time a track has played its length of game time, round
// and round; and the music volume, saved as "MusicVolume" (percent).
class AudioManager : public engine::Component {
public:
    static engine::Ref<AudioManager> Instance;

    std::vector<std::string> tracks;  // music names of the sound library; at least one
    std::vector<float> trackLength;   // seconds of game time each track plays, in the order of tracks
    int currTrack = 0;
    int currTrackTime = 0;
    int TimerTime = 0;

    static constexpr int kDefaultVolume = 20;

    // Saves the volume (percent, truncated, held to 0..100) and applies it to the music;
    // a value that is no number is refused with a log line.
    void SetVolume(float volume);
    // Moves on to the next track of the list, wrapping round.
    void ChangeTrack();

    void Awake() override;
    void Start() override;

private:
    void PlayCurrent();
    engine::Sequence autoTrackChangeTimer(float time);
};
