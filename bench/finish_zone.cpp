// A driving level's finish, headless: load a level scene with the finish zone
// (the small finish level of the tests by default), press START, full
// throttle into the zone, brake to a stop and wait for the passed popup.
// Prints the scene's load time, simulated seconds per wall-clock second and
// the peak resident memory of the process. Run from the checkout's root.
//     finish_zone [SCENE_FILE [CAR]]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "tests/driving_finish/data/scenes/Finish.json";
    const std::string car = argc > 2 ? argv[2] : "sedan";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-finish-zone.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    auto& scenes = engine::SceneManager::Get();
    // A numbered level, so that the pass is recorded as in the game.
    scenes.SetBuildList({{"7", file}});
    const auto loadStart = std::chrono::steady_clock::now();
    if (!scenes.LoadScene("7")) {
        std::fprintf(stderr, "the scene %s did not load\n", file.c_str());
        return 1;
    }
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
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
    // Two frames first: the HUD's own start hides all but its start panel.
    for (; frames < 2; ++frames) engine::World::Get().Frame(frame);
    bool ok = shown("/Canvas/StartPanel");
    ok = ok && engine::UIAutomation::Click("/Canvas/StartPanel/Panel/StartButton").empty();
    ok = ok && run([&] { return shown("/Canvas/PauseButton"); }, 5);
    engine::Input::SetControl("throttle", 1.0f);
    ok = ok && run([&] { return !shown("/Canvas/Dashboard"); }, 30);
    engine::Input::SetControl("throttle", 0.0f);
    engine::Input::SetControl("brake", 1.0f);
    ok = ok && run([&] { return shown("/Canvas/GameOverPopup"); }, 20);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "the drive did not reach the passed popup\n");
        engine::World::Get().Reset();
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulated = frames * frame;
    std::printf("%s, car: %s\n", file.c_str(), car.c_str());
    std::printf("scene load: %.1f ms\n", loadMs);
    std::printf("simulated %.1f s in %.2f s of wall time: %.0f times real time\n", simulated, wall, simulated / wall);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
