// The level selection panel as the garage shows it, headless: draw the nine
// level pictures (once a run), load a scene that holds the panel on a canvas
// with a loader (the first load also reads the prefabs and draws the other
// sprites), show the panel again as the garage does each time the player
// opens it, and page through its nine pages.
// Prints the times and the peak resident memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIAutomation.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the scene and runs its first frame; milliseconds, or -1 when it did not load.
double LoadMs(const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    if (!engine::SceneManager::Get().LoadScene(scene)) return -1.0;
    engine::World::Get().Frame(1.0f / 60.0f);
    return MillisecondsSince(start);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / "crashtest-bench-level-select";
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    fs::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetInt("CrashTestWallMaxSpeed", 150);
    engine::PlayerPrefs::SetFloat("JumpSpeed", 149.9f);
    std::ofstream(dir / "start.json") << R"({"objects": []})";
    std::ofstream(dir / "garage.json") << R"({"objects": [
        {"name": "VideoAds", "components": [{"type": "VideoAdsController"}]},
        {"prefab": "round/SceneLoader"},
        {"name": "Canvas", "tag": "canvas", "components": [{"type": "Canvas"}],
         "children": [{"prefab": "ui/LevelSelect"}, {"prefab": "ui/LoadingPanel"}]}]})";
    engine::SceneManager::Get().SetBuildList({{"start", (dir / "start.json").string()}, {"garage", (dir / "garage.json").string()}});

    // The pictures are drawn once, on first use; drawn here first, the first load is the rest.
    auto start = std::chrono::steady_clock::now();
    for (const char* picture : {"level_wall", "level_walls", "level_glass", "level_headon_car", "level_ramp", "level_side",
                                "level_headon_wall", "level_side2", "level_soon"}) {
        engine::Sprite::Named(picture);
    }
    const double pictures = MillisecondsSince(start);
    const double cold = LoadMs("garage");
    const double warm = LoadMs("garage");
    if (cold < 0 || warm < 0) {
        std::fprintf(stderr, "the level selection scene did not load\n");
        return 1;
    }
    engine::Object* panel = engine::Object::Find("/Canvas/LevelSelect");
    constexpr int kShows = 100;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kShows; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    const double show = MillisecondsSince(start) / kShows;
    constexpr int kRounds = 20;
    start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (int page = 0; page < 8; ++page) engine::UIAutomation::Click("/Canvas/LevelSelect/Next");
        for (int page = 0; page < 8; ++page) engine::UIAutomation::Click("/Canvas/LevelSelect/Previous");
    }
    const double turn = MillisecondsSince(start) / (kRounds * 16);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("drawing the nine level pictures: %.1f ms\n", pictures);
    std::printf("level selection scene: first load %.1f ms, again %.1f ms\n", cold, warm);
    std::printf("showing the panel: %.3f ms; turning a page: %.3f ms\n", show, turn);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
    return 0;
}
