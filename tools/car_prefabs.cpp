// Regenerates the car prefabs (prefabs/cars/<model>.json) and the dummy
// prefabs (prefabs/dummies/<model>.json) from the model data files (cars/ and
// dummies/), with the game's damage wired into every car, then checks that
// each one instantiates:
//     make_car_prefabs [ASSETS_DIR]
// ASSETS_DIR defaults to the project's assets folder. The build target
// car_prefabs runs it on the project's assets.
#include <cstdio>
#include <string>

#include "damage/CarDamageWiring.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/CarAssembler.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/ModelFiles.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

// Whether the prefab builds into the world, printed either way.
bool Builds(const std::string& prefab, bool isCar) {
    engine::Object* o = engine::SceneBuilder::Instantiate(prefab);
    const bool ok = o && (!isCar || o->GetComponent<engine::CarController>());
    std::printf("%s %s\n", engine::AppPaths::Asset("prefabs/" + prefab + ".json").c_str(), ok ? "builds" : "FAILS");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) engine::AppPaths::SetAssetsDir(argv[1]);
    const engine::ModelFiles::Contents& models = engine::ModelFiles::Current();
    std::string error = models.errors.empty() ? "" : "the model files have errors (above)";
    if (error.empty()) error = engine::CarPrefabWriter::WriteDummies();
    if (error.empty()) error = engine::CarAssembler::WriteAll(CarDamageWiring::Add);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::ModelMeshes::RegisterAll();
    int failures = 0;
    for (const engine::DummyModelParams& dummy : models.dummies) failures += !Builds("dummies/" + dummy.name, false);
    for (const engine::CarModelFile& car : models.cars) failures += !Builds("cars/" + car.model.name, true);
    engine::World::Get().Reset();
    return failures == 0 ? 0 : 1;
}
