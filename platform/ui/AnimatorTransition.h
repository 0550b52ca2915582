#pragma once

#include <string>

#include "platform/scene/FieldCodec.h"

namespace engine {

// When an animator changes state: from a state (or "Any") to another when a
// trigger is set, which the change uses up, or while a bool has a value. In
// scene files: {"from": "Any", "to": "Pop", "trigger": "gameEnd"} or
// {"from": "Idle", "to": "Pulse", "bool": "pulse", "value": true}.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";

    std::string from = kAnyState;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
};

template <>
struct FieldCodec<AnimatorTransition> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, AnimatorTransition& out);
};

}  // namespace engine
