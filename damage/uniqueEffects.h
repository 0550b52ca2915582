#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

// A one-time effect of a destructible prop: a visual effect placed where
// effectTransform stands and a sound, played the first time the prop breaks.
struct uniqueEffects {
    bool hasPlayed = false;
    engine::Ref<engine::Object> effectTransform;  // where the effect is placed
    std::string playEffect;                       // prefab of the visual effect; "" for none
    engine::Ref<engine::AudioSource> playSound;

    bool getPlayedStatus() const { return hasPlayed; }
    void setPlayedStatus(bool played) { hasPlayed = played; }
};

// Scene files write an effect as {"hasPlayed": false, "effectTransform": PATH,
// "playEffect": PREFAB, "playSound": PATH}.
template <>
struct engine::FieldCodec<uniqueEffects> {
    static void Read(const nlohmann::json& j, engine::LoadContext& ctx, uniqueEffects& out);
};
