#pragma once

#include <memory>

#include "platform/render/MeshLibrary.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

// A shared mesh in a scene file, described as MeshLibrary reads it.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<Mesh>& out) {
        std::string error;
        auto mesh = MeshLibrary::Get(j, error);
        if (mesh) out = std::move(mesh);
        else ctx.Error(error);
    }
};

}  // namespace engine
