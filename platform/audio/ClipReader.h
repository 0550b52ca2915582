#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

// Reads a clip at a variable playback rate into 16-bit stereo frames at
// 44100 Hz, interpolating between samples: the mixer's view of one playing
// voice, so that the engine's pitch can follow its rpm while it plays.
class ClipReader {
public:
    void Start(const AudioClip* clip, bool loop);

    // Fills `frames` stereo frames at playback rate `pitch` (1 as recorded,
    // 2 an octave up and twice as fast); after a one-shot's end, silence.
    void Render(int16_t* stereo, int frames, float pitch);
    bool finished() const { return finished_; }

private:
    const AudioClip* clip_ = nullptr;
    double position_ = 0.0;  // in samples of the clip
    bool loop_ = false;
    bool finished_ = true;
};

}  // namespace engine
