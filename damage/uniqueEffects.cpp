/*
 * Fills a uniqueEffects from a JSON object, handing each known key to the codec of its field's
 * type. Omitted keys leave the defaults, so an effect starts out unplayed unless the scene says
 * otherwise.
 */
#include "damage/uniqueEffects.h"

void engine::FieldCodec<uniqueEffects>::Read(const nlohmann::json& j, engine::LoadContext& ctx, uniqueEffects& out) {
    if (!j.is_object()) {
        ctx.Error("expected {\"hasPlayed\", \"effectTransform\", \"playEffect\", \"playSound\"}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        // Rebuilt for each entry, so the context follows the key being read.
        engine::LoadContext::Scope scope(ctx, key);
        if (key == "hasPlayed") FieldCodec<bool>::Read(value, ctx, out.hasPlayed);
        else if (key == "effectTransform") FieldCodec<engine::Ref<engine::Object>>::Read(value, ctx, out.effectTransform);
        else if (key == "playEffect") FieldCodec<std::string>::Read(value, ctx, out.playEffect);
        else if (key == "playSound") FieldCodec<engine::Ref<engine::AudioSource>>::Read(value, ctx, out.playSound);
        else ctx.Error("unknown effect field; expected hasPlayed, effectTransform, playEffect or playSound");
    }
}
