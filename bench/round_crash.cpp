// A whole headless round of a crash test with every car model in the scene:
// briefing, start, full throttle and nitro down the run-up, the impact, the
// settling and the end panel. Prints simulated seconds per wall-clock second
// and the peak resident memory of the process. Every crash-test scene has its
// briefing's start button and its end panel at the same paths.
//     round_crash [SCENE [CAR]]      (default: HeadOnCrashTest sedan)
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

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "HeadOnCrashTest";
    const std::string car = argc > 2 ? argv[2] : "sedan";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-round-crash.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) || !scenes.LoadScene(scene)) {
        std::fprintf(stderr, "the scene %s did not load\n", scene.c_str());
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
        engine::World::Get().Reset();
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulated = frames * frame;
    std::printf("%s, car: %s\n", scene.c_str(), car.c_str());
    std::printf("simulated %.1f s in %.2f s of wall time: %.0f times real time\n", simulated, wall, simulated / wall);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
