#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

namespace engine {

// The swing range of a hinge: degrees from the rest angle at the joint's creation.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;         // 0 stops dead at a limit, 1 bounces back at full speed
    float bounceMinVelocity = 0.2f;  // radians per second; slower swings stop at a limit
};

// Scene files write limits as {"min": -60, "max": 0, "bounciness": 0.5, "bounceMinVelocity": 0.5}.
template <>
struct FieldCodec<JointLimits> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, JointLimits& out);
};

}  // namespace engine
