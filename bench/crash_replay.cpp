// The cost of the instant replay in a whole headless crash round: every
// physics step's capture of the world timed on its own (mean, 95th
// percentile and worst, in ms), the memory the recording holds at the end
// panel, and the time one playback frame takes against a live frame of the
// same round. The heaviest crash is the default: the many walls with the
// hidden car, which breaks every wall, wrecked at the first broken wall so
// that it explodes with every part thrown off while the bricks fly.
//     crash_replay [SCENE [CAR]]      (default: ManyWallsCrashTest hidden)
// In a real window (under Xvfb) it compares the frames of the crash itself,
// from a second before the hit to three after, live and played back:
//     xvfb-run -s "-screen 0 1280x720x24" ./crash_replay window [SCENE [CAR]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "damage/CarHealth.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "BenchGame.h"
#include "round/CrashDataRecorder.h"
#include "round/ReplayRecorder.h"
#include "TimedRun.h"
#include "WindowFrame.h"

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

// The first wall of the many-walls test has broken: its pieces are under /FractureRoot.
bool WallBroken() {
    engine::Object* root = engine::Object::Find("/FractureRoot");
    return root && !root->transform().children().empty();
}

// Wrecks the player's car once, when the first wall breaks.
void WreckAtTheFirstBrokenWall(bool& wrecked) {
    if (wrecked || !WallBroken()) return;
    engine::CarController* car = engine::CarController::Current();
    if (CarHealth* health = car ? car->gameObject().GetComponent<CarHealth>() : nullptr) health->WreckCar();
    wrecked = true;
}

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
    const bool window = argc > 1 && std::string(argv[1]) == "window";
    const int first = window ? 2 : 1;
    const std::string scene = argc > first ? argv[first] : "ManyWallsCrashTest";
    const std::string car = argc > first + 1 ? argv[first + 1] : "hidden";
    engine::Log::SetEcho(false);
    std::string error;
    if (window && !engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "crash_replay: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    BenchGame game("crash-replay");
    engine::PlayerPrefs::SetString("carName", car);
    if (!BenchGame::LoadBuildList() || !engine::SceneManager::Get().LoadScene(scene)) {
        std::fprintf(stderr, "the scene %s did not load\n", scene.c_str());
        return 1;
    }
    if (ReplayRecorder* own = ReplayRecorder::Instance.get()) own->SetEnabled(false);
    auto* capture = engine::Object::Create("TimedCapture")->AddComponent<TimedCapture>();
    TimedRun run;
    // In a window every live frame is timed with the game time it ends at.
    std::vector<std::pair<double, double>> liveWindowFrames;
    auto until = [&](auto done, float seconds) {
        if (!window) return run.Until(done, seconds);
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            const double ms = TimedWindowFrame(TimedRun::kFrame);
            liveWindowFrames.emplace_back(engine::Time::time(), ms);
        }
        return done();
    };
    const auto liveStart = Clock::now();
    bool ok = until([] { return TimedRun::Shown("/Canvas/Briefing"); }, 5);
    ok = ok && engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton").empty();
    engine::Input::SetControl("throttle", 1.0f);
    engine::Input::SetControl("nitro", 1.0f);
    bool wrecked = false;
    ok = ok && until([&] {
        WreckAtTheFirstBrokenWall(wrecked);
        return TimedRun::Shown("/Canvas/EndPanel");
    }, 90);
    const double liveMs = Ms(Clock::now() - liveStart);
    if (!ok) {
        std::fprintf(stderr, "the round did not reach its end panel\n");
        return 1;
    }
    const long liveFrames = engine::Time::frameCount();
    std::printf("%s, car: %s%s%s\n", scene.c_str(), car.c_str(), wrecked ? ", wrecked at the first wall" : "",
                window ? ", in a window" : "");
    if (!window) run.PrintFigures();
    PrintSpread("captures", capture->ms);
    CrashReplay& replay = capture->replay;
    std::printf("recording: %zu objects over %.1f s, %.1f MB\n", replay.trackCount(), replay.end() - replay.start(),
                static_cast<double>(replay.bytes()) / (1024.0 * 1024.0));

    // Playback at 60 frames a second of replay time, each with the world's frame:
    // the whole recording headless, the crash itself in a window.
    const CrashDataRecorder* data = CrashDataRecorder::Instance.get();
    const double hit = data ? data->Measure().impactTime : -1.0;
    const double from = window && hit >= 0.0 ? hit - 1.0 : replay.start();
    const double to = window && hit >= 0.0 ? hit + 3.0 : replay.end();
    capture->SetEnabled(false);
    replay.Hold();
    engine::Time::SetTimeScale(0.0f);
    std::vector<double> frames;
    for (double t = from; t <= std::min(to, replay.end()); t += TimedRun::kFrame) {
        const auto start = Clock::now();
        replay.Apply(t);
        if (window) {
            const double apply = Ms(Clock::now() - start);
            frames.push_back(apply + TimedWindowFrame(TimedRun::kFrame));
        } else {
            engine::World::Get().Frame(TimedRun::kFrame);
            frames.push_back(Ms(Clock::now() - start));
        }
    }
    replay.Restore();
    PrintSpread("playback frames", frames);
    if (window) {
        std::vector<double> live;
        for (const auto& [time, ms] : liveWindowFrames) {
            if (time >= from && time <= to) live.push_back(ms);
        }
        PrintSpread("live frames of the crash", live);
    } else {
        std::printf("live frames: %ld, mean %.3f ms\n", liveFrames, liveMs / static_cast<double>(std::max(1L, liveFrames)));
    }
    if (window) {
        engine::World::Get().Reset();
        engine::Display::Close();
    }
    return 0;
}
