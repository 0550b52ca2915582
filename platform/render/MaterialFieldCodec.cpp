/*
 * Turns a JSON value into a material pointer. A string takes the library's shared material as it
 * is; an object changes the shared material it names, or describes a new one outside the library
 * when it has no name. Problems are reported through ctx, and then out keeps what it held.
 */
#include "platform/render/MaterialFieldCodec.h"

#include <algorithm>

#include "platform/render/SurfaceTextures.h"

namespace engine {

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, LoadContext& ctx,
                                                 std::shared_ptr<Material>& out) {
    if (j.is_string()) {
        out = Material::Get(j.get<std::string>());
        return;
    }
    if (!j.is_object()) {
        ctx.Error("expected a material name or {\"name\", \"color\", \"emission\", \"shininess\", \"texture\", ...}");
        return;
    }
    // Checked before the library is asked for anything, so a misspelt key such as "colour" is an
    // error and changes no material.
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "color" && key != "emission" && key != "shininess" && key != "texture" &&
            key != "textureScale" && key != "clearCoat") {
            ctx.Error("unknown material property \"" + key +
                      "\" (expected name, color, emission, shininess, texture, textureScale, clearCoat)");
            return;
        }
    }
    std::shared_ptr<Material> material = std::make_shared<Material>();
    if (j.contains("name")) {
        LoadContext::Scope scope(ctx, "name");
        std::string name;
        FieldCodec<std::string>::Read(j["name"], ctx, name);
        // Without this stop a name that failed to read would fetch a material under whatever text
        // was left in it.
        if (ctx.failed()) return;
        material = Material::Get(name);
    }
    // Read into a copy so that a broken property leaves the shared material as it was.
    Material values = *material;
    // Absent properties keep the material's present values: {"name": "x", "shininess": 0.5} leaves
    // the colour of x alone. A broken property does not end the reading; the ones after it are
    // still read.
    if (j.contains("color")) {
        LoadContext::Scope scope(ctx, "color");
        FieldCodec<glm::vec4>::Read(j["color"], ctx, values.color);
    }
    if (j.contains("emission")) {
        LoadContext::Scope scope(ctx, "emission");
        FieldCodec<glm::vec3>::Read(j["emission"], ctx, values.emission);
    }
    if (j.contains("shininess")) {
        LoadContext::Scope scope(ctx, "shininess");
        FieldCodec<float>::Read(j["shininess"], ctx, values.shininess);
    }
    if (j.contains("texture")) {
        LoadContext::Scope scope(ctx, "texture");
        FieldCodec<std::string>::Read(j["texture"], ctx, values.texture);
        const std::vector<std::string>& names = SurfaceTextures::names();
        // Looked up by name: the texture itself is drawn when it is first shown.
        if (!ctx.failed() && std::find(names.begin(), names.end(), values.texture) == names.end()) {
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            ctx.Error("unknown texture \"" + values.texture + "\" (expected one of " + known + ")");
        }
    }
    if (j.contains("textureScale")) {
        LoadContext::Scope scope(ctx, "textureScale");
        FieldCodec<float>::Read(j["textureScale"], ctx, values.textureScale);
    }
    if (j.contains("clearCoat")) {
        LoadContext::Scope scope(ctx, "clearCoat");
        FieldCodec<float>::Read(j["clearCoat"], ctx, values.clearCoat);
    }
    // One failure drops all the values together. Otherwise they are written into the existing
    // object, not a new one, so every renderer already sharing a named material shows the change.
    if (ctx.failed()) return;
    *material = values;
    out = material;
}

}  // namespace engine
