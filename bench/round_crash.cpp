// A whole headless round of a crash test with every car model in the scene:
// briefing, start, full throttle and nitro down the run-up, the impact, the
// settling and the end panel. Prints simulated seconds per wall-clock second,
// the worst frame and the peak resident memory of the process. Every crash-test scene has its
// briefing's start button and its end panel at the same paths.
//     round_crash [SCENE [CAR]]      (default: HeadOnCrashTest sedan)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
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
#include "TimedRun.h"

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "HeadOnCrashTest";
    const std::string car = argc > 2 ? argv[2] : "sedan";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    // The sounds a headless run of the game makes before its first scene.
    engine::Application::SetHeadless(true);
    engine::AudioSystem::Install();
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
    TimedRun run;
    bool ok = run.Until([] { return TimedRun::Shown("/Canvas/Briefing"); }, 5);
    ok = ok && engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton").empty();
    engine::Input::SetControl("throttle", 1.0f);
    engine::Input::SetControl("nitro", 1.0f);
    ok = ok && run.Until([] { return TimedRun::Shown("/Canvas/EndPanel"); }, 90);
    if (!ok) {
        std::fprintf(stderr, "the round did not reach its end panel\n");
        engine::World::Get().Reset();
        return 1;
    }
    std::printf("%s, car: %s\n", scene.c_str(), car.c_str());
    run.PrintFigures();
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
