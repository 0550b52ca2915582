/*
 * Derives a clip's length from its tracks and reads a state from JSON, passing each known key to
 * the codec of its type.
 */
#include "platform/ui/AnimatorState.h"

#include <algorithm>

namespace engine {

// The longest track decides: tracks ending at 0.3 and 0.5 give 0.5, and the first holds its last
// value meanwhile. Without tracks the length is 0.
float AnimatorState::duration() const {
    float longest = 0.0f;
    for (const AnimationTrack& t : tracks) longest = std::max(longest, t.duration());
    return longest;
}

void FieldCodec<AnimatorState>::Read(const nlohmann::json& j, LoadContext& ctx, AnimatorState& out) {
    if (!j.is_object()) {
        ctx.Error("expected a state {\"name\", \"tracks\", \"loop\", \"speed\", \"next\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Scope scope(ctx, key);
        if (key == "name") FieldCodec<std::string>::Read(value, ctx, out.name);
        else if (key == "tracks") FieldCodec<std::vector<AnimationTrack>>::Read(value, ctx, out.tracks);
        else if (key == "loop") FieldCodec<bool>::Read(value, ctx, out.loop);
        else if (key == "speed") FieldCodec<float>::Read(value, ctx, out.speed);
        else if (key == "next") FieldCodec<std::string>::Read(value, ctx, out.next);
        else ctx.Error("unknown key of a state (name, tracks, loop, speed, next)");
    }
    // Tested after the loop, which catches both a missing and an empty name.
    if (out.name.empty()) ctx.Error("a state needs a name");
}

}  // namespace engine
