// Renders every car model and every dummy off screen from four sides into one
// picture each (front three-quarter, side, rear three-quarter, above) to judge
// the models by eye from their prefab trees: models_turntable [OUT_DIR [ASSETS_DIR]],
// OUT_DIR defaulting to $MODELS_TURNTABLE_DIR or ".", ASSETS_DIR (where the dummies'
// prefabs are) to the project's assets folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

constexpr int kTile = 480;  // pixels of one view; the picture is 2 x 2 views

void Blit(const engine::Image& tile, engine::Image& sheet, int ox, int oy) {
    for (int y = 0; y < tile.height; ++y) {
        const auto row = tile.pixels.begin() + static_cast<long>(y) * tile.width * 4;
        std::copy(row, row + tile.width * 4, sheet.pixels.begin() + (static_cast<long>(oy + y) * sheet.width + ox) * 4);
    }
}

// Four views of what is in the world round target, from distance away, into OUT/name.png.
bool Sheet(engine::Renderer& renderer, const std::string& path, const glm::vec3& target, float away) {
    engine::Object* eye = engine::Object::Create("Eye");
    eye->AddComponent<engine::Camera>()->fieldOfView = 35.0f;
    engine::World::Get().Frame(1.0f / 60.0f);
    const glm::vec3 views[] = {{5.5f * away, 2.2f * away, 6.5f * away}, {-9.0f * away, 1.2f * away, 0.0f},
                               {-5.5f * away, 2.6f * away, -6.5f * away}, {0.01f, 10.5f * away, 0.0f}};
    engine::Image sheet(2 * kTile, 2 * kTile);
    std::string error;
    for (int v = 0; v < 4; ++v) {
        eye->transform().SetPosition(target + views[v]);
        eye->GetComponent<engine::Camera>()->LookAt(target);
        engine::Image tile;
        if (!renderer.Capture(kTile, kTile, tile, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        Blit(tile, sheet, (v % 2) * kTile, (v / 2) * kTile);
    }
    if (!sheet.WritePng(path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// A fresh world with a ground and a sun.
engine::Renderer& Stage() {
    engine::World::Get().Reset();
    engine::Renderer& renderer = engine::Renderer::Install();
    engine::Object* ground = engine::Object::Create("Ground");
    auto* floor = ground->AddComponent<engine::MeshRenderer>();
    floor->sharedMesh = engine::MeshBuilder::Plane(40.0f, 40.0f, 4);
    floor->sharedMaterial = engine::Material::Get("TurntableGround");
    floor->sharedMaterial->color = {0.55f, 0.56f, 0.52f, 1.0f};
    engine::Object* sun = engine::Object::Create("Sun");
    sun->AddComponent<engine::Light>()->lightType = engine::LightType::Directional;
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    return renderer;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("MODELS_TURNTABLE_DIR");
    const std::string out = argc > 1 ? argv[1] : env ? env : ".";
    if (argc > 2) engine::AppPaths::SetAssetsDir(argv[2]);
    std::string error;
    if (!engine::Display::EnsureContext(error)) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    engine::ModelMeshes::RegisterAll();
    for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
        engine::Renderer& renderer = Stage();
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        const auto tree = engine::CarPrefabWriter::Car(spec, engine::CarModelBuilder::Build(spec));
        if (!engine::SceneBuilder::BuildJson(R"({"objects": [)" + tree.dump() + "]}", spec.name, built, errors)) {
            std::fprintf(stderr, "%s\n", errors.front().c_str());
            return 1;
        }
        engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
        // The camera stands further back from longer cars.
        if (!Sheet(renderer, out + "/" + spec.name + ".png", {0.0f, 0.6f, 0.0f}, spec.length / 4.5f)) return 1;
    }
    for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
        engine::Renderer& renderer = Stage();
        // The ragdoll in its seated pose on a box for a seat.
        engine::Object* seat = engine::Object::Create("Seat");
        seat->transform().SetPosition({0.0f, 0.25f, -0.1f});
        auto* box = seat->AddComponent<engine::MeshRenderer>();
        box->sharedMesh = engine::MeshBuilder::Box({0.5f, 0.5f, 0.45f});
        engine::Object* dummy = engine::SceneBuilder::Instantiate("dummies/" + spec.name);
        if (!dummy) return 1;
        dummy->transform().SetPosition({0.0f, 0.5f + 0.01f, 0.0f});
        if (!Sheet(renderer, out + "/dummy_" + spec.name + ".png", {0.0f, 0.75f, 0.0f}, 0.35f)) return 1;
    }
    engine::World::Get().Reset();
    return 0;
}
