#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

// A material in a scene file: "CarBodyMaterial" (the shared material of that
// name), or {"name": "CarBodyMaterial", "color": [r, g, b, a], "emission": [r, g, b],
// "shininess": 0.3, "texture": "paint", "textureScale": 2, "clearCoat": 1} which also
// sets those properties of the shared material;
// without "name" the material belongs to this field alone.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<Material>& out);
};

}  // namespace engine
