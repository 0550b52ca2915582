// The walk-around garage headless: the time to load the scene (its hall, the
// six parked cars and the interface) up to its first frame, then a walk from
// car to car until each one's stats show. Prints the load time, simulated
// seconds per wall-clock second of the walk and the peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "platform/vehicle/player/WalkingPlayer.h"

int main() {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-garage-walk.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    const auto loadStart = Clock::now();
    engine::ModelMeshes::RegisterAll();
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) || !scenes.LoadScene("angar")) {
        std::fprintf(stderr, "the garage did not load\n");
        engine::World::Get().Reset();
        return 1;
    }
    const float frame = 1.0f / 60.0f;
    engine::World::Get().Frame(frame);
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();

    auto* player = engine::Object::FindObjectOfType<engine::WalkingPlayer>();
    engine::Object* stats = engine::Object::Find("/Canvas/TPS/CarStats");
    if (!player || !stats) {
        std::fprintf(stderr, "the garage has no walking player or stats window\n");
        engine::World::Get().Reset();
        return 1;
    }
    const auto walkStart = Clock::now();
    long frames = 0;
    bool ok = true;
    for (const char* car : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        player->WalkTo(*engine::Object::Find(std::string("/ParkedCars/") + car));
        for (int i = 0; i < 60 * 30 && player->walkingTo(); ++i, ++frames) engine::World::Get().Frame(frame);
        engine::World::Get().Frame(frame);
        ++frames;
        ok = ok && stats->activeSelf();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - walkStart).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("garage load to first frame: %.1f ms\n", loadMs);
    std::printf("walk to every car: %.1f simulated s in %.3f s wall, %.0fx real time%s\n", frames * frame, wall,
                frames * frame / wall, ok ? "" : " (a car's stats never showed)");
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    // The scene goes before the statics that its joints and bodies reach.
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return ok ? 0 : 1;
}
