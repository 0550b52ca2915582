/*
 * Reads a transition from JSON key by key, then checks the rules that no single key can settle.
 * Keys left out keep their defaults, so a transition without "from" leaves any state.
 */
#include "platform/ui/AnimatorTransition.h"

namespace engine {

void FieldCodec<AnimatorTransition>::Read(const nlohmann::json& j, LoadContext& ctx, AnimatorTransition& out) {
    if (!j.is_object()) {
        ctx.Error("expected a transition {\"from\", \"to\", \"trigger\"} or {\"from\", \"to\", \"bool\", \"value\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Scope scope(ctx, key);
        if (key == "from") FieldCodec<std::string>::Read(value, ctx, out.from);
        else if (key == "to") FieldCodec<std::string>::Read(value, ctx, out.to);
        else if (key == "trigger") FieldCodec<std::string>::Read(value, ctx, out.trigger);
        else if (key == "bool") FieldCodec<std::string>::Read(value, ctx, out.boolName);
        else if (key == "value") FieldCodec<bool>::Read(value, ctx, out.boolValue);
        else ctx.Error("unknown key of a transition (from, to, trigger, bool, value)");
    }
    if (out.to.empty()) ctx.Error("a transition needs the state it goes \"to\"");
    // Equal results mean that both names are set or neither is, and both cases are errors. With
    // only "gameEnd" as trigger the test compares false with true and passes.
    if (out.trigger.empty() == out.boolName.empty()) ctx.Error("a transition needs either a \"trigger\" or a \"bool\"");
}

}  // namespace engine
