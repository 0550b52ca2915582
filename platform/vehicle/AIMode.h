#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// What an AI driver does: follow its route, or drive at its target.
enum class AIMode { FollowWaypoints, ChaseTarget };

template <>
struct EnumNames<AIMode> {
    static constexpr std::pair<const char*, AIMode> values[] = {{"FollowWaypoints", AIMode::FollowWaypoints},
                                                                {"ChaseTarget", AIMode::ChaseTarget}};
};

}  // namespace engine
