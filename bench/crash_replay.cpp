// The cost of the instant replay in a whole headless crash round: every
// physics step's capture of the world timed on its own (mean, 95th
// percentile and worst, in ms), the memory the recording holds at the end
// panel, and the time one playback frame takes against a live frame of the
// same round. The heaviest crash is the default: the many walls with the
// hidden car, which breaks every wall.
//     crash_replay [SCENE [CAR]]      (default: ManyWallsCrashTest hidden)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
#include "round/ReplayRecorder.h"
#include "TimedRun.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Captures into its own replay after every physics step, timing each capture;
// the scene's own recorder is switched off so the world is captured once.
class TimedCapture : public engine::Component {
public:
    CrashReplay replay;
    std::vector<double> ms;
    void AfterPhysicsStep() override {
        const auto start = Clock::now();
        replay.Capture(engine::Time::time());
        ms.push_back(Ms(Clock::now() - start));
    }
};

void PrintSpread(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (const double m : ms) sum += m;
    std::printf("%s: %zu, mean %.3f ms, p95 %.3f ms, worst %.3f ms\n", what, ms.size(), sum / ms.size(),
                ms[ms.size() * 95 / 100], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "ManyWallsCrashTest";
    const std::string car = argc > 2 ? argv[2] : "hidden";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-crash-replay.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    auto& scenes = engine::SceneManager::Get();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) || !scenes.LoadScene(scene)) {
        std::fprintf(stderr, "the scene %s did not load\n", scene.c_str());
        return 1;
    }
    if (ReplayRecorder* own = ReplayRecorder::Instance.get()) own->SetEnabled(false);
    auto* capture = engine::Object::Create("TimedCapture")->AddComponent<TimedCapture>();
    TimedRun run;
    const auto liveStart = Clock::now();
    bool ok = run.Until([] { return TimedRun::Shown("/Canvas/Briefing"); }, 5);
    ok = ok && engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton").empty();
    engine::Input::SetControl("throttle", 1.0f);
    engine::Input::SetControl("nitro", 1.0f);
    ok = ok && run.Until([] { return TimedRun::Shown("/Canvas/EndPanel"); }, 90);
    const double liveMs = Ms(Clock::now() - liveStart);
    if (!ok) {
        std::fprintf(stderr, "the round did not reach its end panel\n");
        engine::World::Get().Reset();
        return 1;
    }
    const long liveFrames = engine::Time::frameCount();
    std::printf("%s, car: %s\n", scene.c_str(), car.c_str());
    run.PrintFigures();
    PrintSpread("captures", capture->ms);
    CrashReplay& replay = capture->replay;
    std::printf("recording: %zu objects over %.1f s, %.1f MB\n", replay.trackCount(), replay.end() - replay.start(),
                static_cast<double>(replay.bytes()) / (1024.0 * 1024.0));

    // Playback: the whole recording at 60 frames a second of replay time, with the world frame.
    capture->SetEnabled(false);
    replay.Hold();
    engine::Time::SetTimeScale(0.0f);
    std::vector<double> frames;
    for (double t = replay.start(); t <= replay.end(); t += TimedRun::kFrame) {
        const auto start = Clock::now();
        replay.Apply(t);
        engine::World::Get().Frame(TimedRun::kFrame);
        frames.push_back(Ms(Clock::now() - start));
    }
    replay.Restore();
    PrintSpread("playback frames", frames);
    std::printf("live frames: %ld, mean %.3f ms\n", liveFrames, liveMs / static_cast<double>(std::max(1L, liveFrames)));
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
