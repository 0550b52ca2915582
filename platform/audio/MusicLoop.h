#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Oscillator.h"

namespace engine {

// A short chiptune-style piece that loops without a seam: drums, bass,
// chords and a lead melody on a grid of 16 steps to the bar (4/4).
struct MusicLoop {
    std::string name;
    float bpm = 120.0f;
    // One chord a bar: a root ("C", "F#", "Bb") with "m" for minor.
    std::vector<std::string> chords;
    // Drums, 16 steps repeated every bar: 'x' a hit ('o' an open hat), '.' nothing.
    std::string kick, snare, hat;
    // The snare of the last bar, a fill into the loop's start; "" repeats the snare.
    std::string fill;
    // 16 steps: 'R' root, 'F' fifth, 'O' octave, '-' holds the note before, '.' rest.
    std::string bass;
    // 16 steps: '0' '1' '2' the chord's tones, '3' the root an octave up, '.' rest; "" none.
    std::string arp;
    bool pad = false;  // sustained chords under everything
    // Notes and rests with their length in steps: "E5/4 G5/2 -/2 C#6/8".
    std::string lead;
    Wave leadWave = Wave::Square;

    // Seconds of one pass.
    float length() const;
    // Synthesises the loop; a malformed chord, pattern or melody is logged
    // with the loop's name and left out.
    AudioClip Render() const;
};

}  // namespace engine
