// Load time and peak memory of the customisation garage, headless: the
// scene is loaded five times through the scene manager (the first load
// reads its files, the others come from the prefab cache), each followed by
// its first frame, then played for ten seconds.
//     garage_load [SCENE]      (default: "angar 1"; "garage 1" is the other)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "angar 1";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-garage-load.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", "sedan");
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) {
        std::fprintf(stderr, "the build list did not load\n");
        return 1;
    }
    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!scenes.LoadScene(scene)) {
            std::fprintf(stderr, "the scene %s did not load\n", scene.c_str());
            return 1;
        }
        engine::World::Get().Frame(1.0f / 60.0f);
        loads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (int i = 0; i < 600; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double first = loads.front();
    std::sort(loads.begin() + 1, loads.end());
    std::printf("%s: first load %.1f ms, cached loads %.1f to %.1f ms (with the first frame)\n", scene.c_str(), first,
                loads[1], loads.back());
    std::printf("objects: %zu\npeak resident size: %.1f MB\n", engine::World::Get().objectCount(),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    return 0;
}
