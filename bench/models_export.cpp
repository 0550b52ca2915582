// Regenerates the dummies' prefab files and checks that the scene builder takes
// them and every car model's tree (which CarAssembler turns into the cars' files):
//     models_export [ASSETS_DIR]
// ASSETS_DIR defaults to $CRASHTEST_EXPORT_ASSETS, else the project's assets folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

// Builds one object of scene JSON without putting it into the world; false after printing why not.
bool Builds(const std::string& object, const std::string& label) {
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    if (engine::SceneBuilder::BuildJson(R"({"objects": [)" + object + "]}", label, built, errors)) {
        std::printf("%s builds\n", label.c_str());
        return true;
    }
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("CRASHTEST_EXPORT_ASSETS");
    const std::string assets = argc > 1 ? argv[1] : env ? env : engine::AppPaths::assetsDir();
    const std::string error = engine::CarPrefabWriter::WriteDummies(assets);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    engine::AppPaths::SetAssetsDir(assets);
    engine::ModelMeshes::RegisterAll();
    int failures = 0;
    for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
        failures += !Builds(R"({"prefab": "dummies/)" + spec.name + R"("})", engine::AppPaths::Asset("prefabs/dummies/" + spec.name + ".json"));
    }
    for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
        const auto car = engine::CarPrefabWriter::Car(spec, engine::CarModelBuilder::Build(spec));
        failures += !Builds(car.dump(), "the tree of car " + spec.name);
    }
    return failures == 0 ? 0 : 1;
}
