// Regenerates the drivable car prefabs (assets/prefabs/cars/<model>.json) from
// the car models and their handling, with the game's damage on every car, then
// checks that each one instantiates:
//     vehicle_export [ASSETS_DIR]
// ASSETS_DIR defaults to the project's assets folder. Run models_export first
// when the dummies changed: the cars instance the dummies' prefabs.
#include <cstdio>
#include <string>

#include "damage/CarDamageWiring.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/CarAssembler.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : engine::AppPaths::assetsDir();
    const std::string error = engine::CarAssembler::WriteAll(assets, CarDamageWiring::Add);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::AppPaths::SetAssetsDir(assets);
    engine::ModelMeshes::RegisterAll();
    int failures = 0;
    for (const engine::CarHandling& h : engine::CarHandling::All()) {
        engine::Object* car = engine::SceneBuilder::Instantiate("cars/" + h.model);
        const bool ok = car && car->GetComponent<engine::CarController>();
        std::printf("%s %s\n", engine::AppPaths::Asset("prefabs/cars/" + h.model + ".json").c_str(), ok ? "builds" : "FAILS");
        failures += ok ? 0 : 1;
    }
    engine::World::Get().Reset();
    return failures == 0 ? 0 : 1;
}
