#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/FieldCodec.h"

namespace engine {

// What a track of a clip changes: the local scale, the position (a widget's
// anchoredPosition, else the local position), a graphic's colour, the alpha
// of a canvas group (else of a graphic's colour), or the rotation about z (degrees).
enum class AnimatedProperty { Scale, Position, Color, Alpha, Rotation };

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::pair<const char*, AnimatedProperty> values[] = {{"Scale", AnimatedProperty::Scale},
                                                                          {"Position", AnimatedProperty::Position},
                                                                          {"Color", AnimatedProperty::Color},
                                                                          {"Alpha", AnimatedProperty::Alpha},
                                                                          {"Rotation", AnimatedProperty::Rotation}};
};

// One value of a track at one moment of its clip.
struct AnimationKey {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec4 value{0.0f};
};

// One property of one object over a clip, straight lines between its keys.
// In scene files: {"target": "Stars/Star1", "property": "Scale", "keys":
// [[0, 0], [0.3, 1.2], [0.4, 1]]}; a key is [time, value...] with 1 or 3
// values for Scale (one is uniform), 2 or 3 for Position, 3 or 4 for Color
// and 1 for Alpha and Rotation.
struct AnimationTrack {
    std::string target;  // path of a child below the animator's object; "" for that object itself
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<AnimationKey> keys;  // in time order

    // The value at a time (seconds); held at the first and last keys outside them.
    glm::vec4 Sample(float time) const;
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

template <>
struct FieldCodec<AnimationTrack> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, AnimationTrack& out);
};

}  // namespace engine
