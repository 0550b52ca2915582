// A driving level's finish, headless: load a level scene with the finish zone
// (the small finish level of the tests by default), press START, full
// throttle into the zone, brake to a stop and wait for the passed popup.
// Prints the scene's load time, simulated seconds per wall-clock second and
// the peak resident memory of the process. Run from the checkout's root.
//     finish_zone [SCENE_FILE [CAR]]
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
#include "TimedRun.h"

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
    TimedRun run;
    // Two frames first: the HUD's own start hides all but its start panel.
    run.Step();
    run.Step();
    bool ok = TimedRun::Shown("/Canvas/StartPanel");
    ok = ok && engine::UIAutomation::Click("/Canvas/StartPanel/Panel/StartButton").empty();
    ok = ok && run.Until([] { return TimedRun::Shown("/Canvas/PauseButton"); }, 5);
    engine::Input::SetControl("throttle", 1.0f);
    ok = ok && run.Until([] { return !TimedRun::Shown("/Canvas/Dashboard"); }, 30);
    engine::Input::SetControl("throttle", 0.0f);
    engine::Input::SetControl("brake", 1.0f);
    ok = ok && run.Until([] { return TimedRun::Shown("/Canvas/GameOverPopup"); }, 20);
    if (!ok) {
        std::fprintf(stderr, "the drive did not reach the passed popup\n");
        engine::World::Get().Reset();
        return 1;
    }
    std::printf("%s, car: %s\n", file.c_str(), car.c_str());
    std::printf("scene load: %.1f ms\n", loadMs);
    run.PrintFigures();
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
