/*
 * Fills a JointLimits from a JSON object one key at a time; a key that is absent leaves its member
 * of out as it was, so {"max": 30} read into a fresh value gives min 0, max 30 and the default
 * bounce settings.
 */
#include "platform/physics/JointLimits.h"

namespace engine {

void FieldCodec<JointLimits>::Read(const nlohmann::json& j, LoadContext& ctx, JointLimits& out) {
    if (!j.is_object()) {
        ctx.Error("expected {\"min\", \"max\", \"bounciness\", \"bounceMinVelocity\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Scope scope(ctx, key);
        if (key == "min") FieldCodec<float>::Read(value, ctx, out.min);
        else if (key == "max") FieldCodec<float>::Read(value, ctx, out.max);
        else if (key == "bounciness") FieldCodec<float>::Read(value, ctx, out.bounciness);
        else if (key == "bounceMinVelocity") FieldCodec<float>::Read(value, ctx, out.bounceMinVelocity);
        else ctx.Error("unknown limit; expected min, max, bounciness or bounceMinVelocity");
    }
}

}  // namespace engine
