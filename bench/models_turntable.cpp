// Renders every car model off screen from four sides into one picture per car
// (front three-quarter, side, rear three-quarter, above) to judge the models by
// eye from their prefabs: models_turntable [OUT_DIR [ASSETS_DIR]], OUT_DIR defaulting to
// $MODELS_TURNTABLE_DIR or ".", ASSETS_DIR to the project's assets folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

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
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

constexpr int kTile = 480;  // pixels of one view; the picture is 2 x 2 views

void Blit(const engine::Image& tile, engine::Image& sheet, int ox, int oy) {
    for (int y = 0; y < tile.height; ++y) {
        const auto row = tile.pixels.begin() + static_cast<long>(y) * tile.width * 4;
        std::copy(row, row + tile.width * 4, sheet.pixels.begin() + (static_cast<long>(oy + y) * sheet.width + ox) * 4);
    }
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
    for (const engine::CarModelSpec& spec : engine::CarModels::Specs()) {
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
        engine::Object* car = engine::SceneBuilder::Instantiate("cars/" + spec.name);
        if (!car) return 1;
        engine::Object* eye = engine::Object::Create("Eye");
        eye->AddComponent<engine::Camera>()->fieldOfView = 35.0f;
        engine::World::Get().Frame(1.0f / 60.0f);

        // The camera stands further back from longer cars.
        const float away = spec.length / 4.5f;
        const glm::vec3 target(0.0f, 0.6f, 0.0f);
        const glm::vec3 views[] = {{5.5f * away, 2.2f, 6.5f * away}, {-9.0f * away, 1.2f, 0.0f},
                                   {-5.5f * away, 2.6f, -6.5f * away}, {0.01f, 10.5f * away, 0.0f}};
        engine::Image sheet(2 * kTile, 2 * kTile);
        for (int v = 0; v < 4; ++v) {
            eye->transform().SetPosition(views[v]);
            eye->GetComponent<engine::Camera>()->LookAt(target);
            engine::Image tile;
            if (!renderer.Capture(kTile, kTile, tile, error)) {
                std::fprintf(stderr, "%s: %s\n", spec.name.c_str(), error.c_str());
                return 1;
            }
            Blit(tile, sheet, (v % 2) * kTile, (v / 2) * kTile);
        }
        const std::string path = out + "/" + spec.name + ".png";
        if (!sheet.WritePng(path, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    engine::World::Get().Reset();
    return 0;
}
