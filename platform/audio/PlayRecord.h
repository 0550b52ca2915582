#pragma once

#include <string>

namespace engine {

// What a sound was played as: music, a game effect, an interface sound, or an
// AudioSource in the scene.
enum class SoundKind { Music, Effect, UI, Source };

// One sound started, kept for tests (headless runs included).
struct PlayRecord {
    std::string name;
    SoundKind kind = SoundKind::Effect;
    double time = 0.0;    // real seconds since start
    float volume = 1.0f;  // as asked for, 0..1, before mute
};

}  // namespace engine
