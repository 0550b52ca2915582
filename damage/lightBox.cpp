/*
 * Fills a lightBox from a JSON object by matching keys. A lamp that is left out keeps its previous
 * reference, and an unknown key is reported without stopping the loop.
 */
#include "damage/lightBox.h"

void engine::FieldCodec<lightBox>::Read(const nlohmann::json& j, engine::LoadContext& ctx, lightBox& out) {
    if (!j.is_object()) {
        ctx.Error("expected {\"redLight\", \"yellowLight\", \"greenLight\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        // Lives for one entry, covering its read or its error.
        engine::LoadContext::Scope scope(ctx, key);
        if (key == "redLight") FieldCodec<engine::Ref<engine::Object>>::Read(value, ctx, out.redLight);
        else if (key == "yellowLight") FieldCodec<engine::Ref<engine::Object>>::Read(value, ctx, out.yellowLight);
        else if (key == "greenLight") FieldCodec<engine::Ref<engine::Object>>::Read(value, ctx, out.greenLight);
        else ctx.Error("unknown lamp; expected redLight, yellowLight or greenLight");
    }
}
