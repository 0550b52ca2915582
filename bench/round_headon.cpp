// A whole headless round of the head-on wall test with every car model in the
// scene: briefing, start, full throttle and nitro down the run-up, the impact,
// the settling and the end panel. Prints simulated seconds per wall-clock
// second and the peak resident memory of the process.
//     round_headon [CAR]      (default: sedan)
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "round/HeadOnWallCrashTestGameController.h"

int main(int argc, char** argv) {
    const std::string car = argc > 1 ? argv[1] : "sedan";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-round.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) || !scenes.LoadScene("HeadOnCrashTest")) {
        std::fprintf(stderr, "the head-on wall scene did not load\n");
        return 1;
    }
    const float frame = 1.0f / 60.0f;
    auto shown = [](const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    };
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    auto run = [&](auto done, float limitSeconds) {
        for (int i = 0; i < limitSeconds / frame && !done(); ++i, ++frames) engine::World::Get().Frame(frame);
        return done();
    };
    bool ok = run([&] { return shown("/Canvas/Briefing"); }, 5);
    ok = ok && engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton").empty();
    engine::Input::SetControl("throttle", 1.0f);
    engine::Input::SetControl("nitro", 1.0f);
    ok = ok && run([&] { return shown("/Canvas/EndPanel"); }, 90);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "the round did not reach its end panel\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulated = frames * frame;
    std::printf("car: %s, impact speed %.1f km/h\n", car.c_str(), HeadOnWallCrashTestGameController::Instance->jumpSpeed);
    std::printf("simulated %.1f s in %.2f s of wall time: %.0f times real time\n", simulated, wall, simulated / wall);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
