#pragma once

#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/ui/AnimationTrack.h"

namespace engine {

// A state of an animator and the clip it plays. In scene files:
// {"name": "Pop", "tracks": [...], "loop": false, "speed": 1, "next": "Shown"}.
// A clip lasts until its last key; a looping clip starts over, another one
// holds its last frame or, with next, goes on to that state.
struct AnimatorState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    float speed = 1.0f;  // clip seconds per second
    std::string next;

    float duration() const;
};

template <>
struct FieldCodec<AnimatorState> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, AnimatorState& out);
};

}  // namespace engine
