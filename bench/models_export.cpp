// Regenerates the prefab files of the car and dummy models and checks that the
// scene builder takes every one of them:
//     models_export [ASSETS_DIR]
// ASSETS_DIR defaults to $CRASHTEST_EXPORT_ASSETS, else the project's assets folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/CarPrefabWriter.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const char* env = std::getenv("CRASHTEST_EXPORT_ASSETS");
    const std::string assets = argc > 1 ? argv[1] : env ? env : engine::AppPaths::assetsDir();
    const std::string error = engine::CarPrefabWriter::WriteAll(assets);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    engine::AppPaths::SetAssetsDir(assets);
    engine::ModelMeshes::RegisterAll();
    std::vector<std::string> prefabs;
    for (const engine::CarModelSpec& spec : engine::CarModels::Specs()) prefabs.push_back("cars/" + spec.name);
    for (const engine::DummyModelSpec& spec : engine::DummyBuilder::Specs()) prefabs.push_back("dummies/" + spec.name);
    int failures = 0;
    for (const std::string& prefab : prefabs) {
        const std::string scene = R"({"objects": [{"prefab": ")" + prefab + R"("}]})";
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        if (engine::SceneBuilder::BuildJson(scene, prefab, built, errors)) {
            std::printf("%s\n", engine::AppPaths::Asset("prefabs/" + prefab + ".json").c_str());
            continue;
        }
        ++failures;
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    }
    return failures == 0 ? 0 : 1;
}
