// Every numbered driving level of the build, played from START to its end
// popup with the computer driving the car along the level's /Route, as the
// level tests do.
//     level_run [CAR]                  headless: per level the load time,
//                                      simulated seconds per wall second and
//                                      whether the popup says passed
//     level_run window LEVEL [CAR]     in a real window (run under xvfb-run -s
//                                      "-screen 0 1280x720x24"): the frame time
//                                      over the whole run at each quality level,
//                                      median, 95th percentile and worst
// Run from the checkout's root.
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "BenchGame.h"
#include "TimedRun.h"
#include "WindowFrame.h"

namespace {

constexpr float kLevelLimitSeconds = 150.0f + 3.0f + 5.0f + 2.0f;  // the timer, its start, the wreck's popup, margin

bool IsLevel(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

struct LevelRun {
    bool ended = false;
    bool passed = false;
    double loadMs = 0.0;
};

// Loads the level, presses START, hands the car to the computer and steps
// frames with step(run) until the end popup shows.
// Each level starts from a fresh install's progress, with the car chosen.
template <typename Step>
LevelRun PlayLevel(const std::string& level, const std::string& car, TimedRun& run, Step step) {
    LevelRun result;
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("carName", car);
    const auto loadStart = std::chrono::steady_clock::now();
    if (!engine::SceneManager::Get().LoadScene(level)) return result;
    result.loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
    step(run);
    step(run);
    if (!engine::UIAutomation::Click("/Canvas/StartPanel/Panel/StartButton").empty()) return result;
    const auto* driveAlong = engine::ScriptCommands::FindCommand("drive along");
    if (!driveAlong || !(*driveAlong)({"/Route"}).empty()) return result;
    for (int i = 0; i < kLevelLimitSeconds / TimedRun::kFrame && !TimedRun::Shown("/Canvas/GameOverPopup"); ++i) step(run);
    result.ended = TimedRun::Shown("/Canvas/GameOverPopup");
    result.passed = TimedRun::Shown("/Canvas/GameOverPopup/Panel/Passed");
    return result;
}

int Headless(const std::vector<std::string>& levels, const std::string& car) {
    int failures = 0;
    std::printf("level  load ms  simulated s  wall s  x real time  end\n");
    for (const auto& level : levels) {
        TimedRun run;
        const auto start = std::chrono::steady_clock::now();
        const LevelRun r = PlayLevel(level, car, run, [](TimedRun& t) { t.Step(); });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double simulated = run.frames() * TimedRun::kFrame;
        std::printf("%5s  %7.1f  %11.1f  %6.2f  %11.0f  %s\n", level.c_str(), r.loadMs, simulated, wall,
                    simulated / wall, r.passed ? "passed" : r.ended ? "FAILED" : "never ended");
        failures += r.passed ? 0 : 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return failures == 0 ? 0 : 1;
}

int Window(const std::string& level, const std::string& car) {
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "level_run: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    int failures = 0;
    for (int quality = engine::QualitySettings::kLevelCount - 1; quality >= 0; --quality) {
        engine::QualitySettings::SetQualityLevel(quality);
        std::vector<double> ms;
        TimedRun run;
        const LevelRun r =
            PlayLevel(level, car, run, [&ms](TimedRun&) { ms.push_back(TimedWindowFrame(TimedRun::kFrame)); });
        std::sort(ms.begin(), ms.end());
        std::printf("level %s, quality %d (%s): %zu frames, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, %s\n",
                    level.c_str(), quality, engine::QualitySettings::levelName(quality).c_str(), ms.size(),
                    ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back(), r.passed ? "passed" : "NOT PASSED");
        failures += r.passed ? 0 : 1;
    }
    engine::Display::Close();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string(argv[1]) == "window";
    const std::string car = argc > (window ? 3 : 1) ? argv[window ? 3 : 1] : "sedan";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    BenchGame game("level-run");
    if (!BenchGame::LoadBuildList()) return 1;
    std::vector<std::string> levels;
    for (const auto& name : engine::SceneManager::Get().buildList()) {
        if (IsLevel(name)) levels.push_back(name);
    }
    std::printf("car: %s\n", car.c_str());
    if (!window) return Headless(levels, car);
    if (argc < 3) {
        std::fprintf(stderr, "usage: level_run window LEVEL [CAR]\n");
        return 1;
    }
    return Window(argv[2], car);
}
