#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadContext.h"

// The three lamps of one traffic light.
struct lightBox {
    engine::Ref<engine::Object> redLight;
    engine::Ref<engine::Object> yellowLight;
    engine::Ref<engine::Object> greenLight;
};

// Scene files write a traffic light as {"redLight": PATH, "yellowLight": PATH, "greenLight": PATH}.
template <>
struct engine::FieldCodec<lightBox> {
    static void Read(const nlohmann::json& j, engine::LoadContext& ctx, lightBox& out);
};
