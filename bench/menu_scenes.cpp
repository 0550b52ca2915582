// Load time and peak memory of a menu scene, headless: each load reads and
// builds the scene file with its prefabs, activates it and runs its first
// frame (every component awake and started), as the scene loader does when
// the player arrives. Prints the median and the slowest of the loads and the
// peak resident memory of the process.
//     menu_scenes [SCENE [CAR [LOADS]]]   (default: menu sedan 10; "garage" shows CAR)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "menu";
    const std::string car = argc > 2 ? argv[2] : "sedan";
    const int loads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    engine::ModelMeshes::RegisterAll();
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-menu-scenes.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) {
        std::fprintf(stderr, "the build list did not load\n");
        return 1;
    }
    std::vector<double> millis;
    for (int i = 0; i < loads; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!scenes.LoadScene(scene)) {
            std::fprintf(stderr, "the scene %s did not load\n", scene.c_str());
            return 1;
        }
        engine::World::Get().Frame(1.0f / 60.0f);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::sort(millis.begin(), millis.end());
    std::printf("%s (car %s): %zu objects; load and first frame, %d loads: median %.1f ms, slowest %.1f ms\n",
                scene.c_str(), car.c_str(), engine::World::Get().objectCount(), loads, millis[millis.size() / 2],
                millis.back());
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
