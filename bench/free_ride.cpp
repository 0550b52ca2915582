// The free ride "FREEMODE" with its traffic driving round the ring road.
//     free_ride             headless: physics, AI and the frame's game code per
//                           physics step (ms of one core) over a simulated minute
//     free_ride window [N]  in a real window (run under xvfb-run -s "-screen 0
//                           1280x720x24"): N frames (300) at each quality level
//                           with the driving camera's bloom on and N off, in turn, median and
//                           95th percentile frame time and what the bloom costs
// Run from the checkout's root.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "BenchGame.h"
#include "WindowFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// FREEMODE loaded and started, the player's car standing at the start.
bool StartRide() {
    if (!engine::SceneManager::Get().LoadScene("FREEMODE")) return false;
    for (int i = 0; i < 10; ++i) engine::World::Get().Frame(1.0f / 60);
    const std::string clicked = engine::UIAutomation::Click("/Canvas/StartPanel/Panel/StartButton");
    if (!clicked.empty()) std::fprintf(stderr, "free_ride: %s\n", clicked.c_str());
    return clicked.empty();
}

int Headless() {
    if (!StartRide()) return 1;
    const int steps = int(60.0f / engine::Time::kFixedStep);
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    const double ms = Ms(start);
    std::printf("FREEMODE, 8 traffic cars and the player's: %d physics steps of 20 ms in %.0f ms: %.3f ms a step, "
                "%.1f simulated seconds a second\n",
                steps, ms, ms / steps, 60.0 / (ms / 1000.0));
    return 0;
}

int Window(int frames) {
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "free_ride: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    if (!StartRide()) return 1;
    engine::Camera* camera = engine::Camera::main();
    engine::Bloom* bloom = camera ? camera->GetComponent<engine::Bloom>() : nullptr;
    if (!bloom) {
        std::fprintf(stderr, "free_ride: the driving camera has no bloom\n");
        return 1;
    }
    for (int quality = engine::QualitySettings::kLevelCount - 1; quality >= 0; --quality) {
        engine::QualitySettings::SetQualityLevel(quality);
        for (int i = 0; i < 30; ++i) engine::World::Get().Frame(1.0f / 60);  // warm up
        // Frames with the bloom on and off take turns, so that a machine busy with
        // something else slows both alike.
        std::vector<double> ms[2];
        for (int i = 0; i < 2 * frames; ++i) {
            const int on = i % 2;
            bloom->SetEnabled(on == 1);
            ms[on].push_back(TimedWindowFrame());
        }
        for (int on = 1; on >= 0; --on) {
            std::sort(ms[on].begin(), ms[on].end());
            std::printf("quality %d (%s), bloom %s: %d frames, median %.2f ms, 95th percentile %.2f ms\n", quality,
                        engine::QualitySettings::levelName(quality).c_str(), on ? "on " : "off", frames,
                        ms[on][ms[on].size() / 2], ms[on][ms[on].size() * 95 / 100]);
        }
        std::printf("quality %d (%s): the bloom costs %.2f ms a frame (median)\n", quality,
                    engine::QualitySettings::levelName(quality).c_str(),
                    ms[1][ms[1].size() / 2] - ms[0][ms[0].size() / 2]);
    }
    engine::World::Get().Reset();
    engine::Display::Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string(argv[1]) == "window";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    BenchGame game("free-ride");
    engine::PlayerPrefs::SetString("carName", "sports");
    if (!BenchGame::LoadBuildList()) return 1;
    return window ? Window(argc > 2 ? std::max(30, std::atoi(argv[2])) : 300) : Headless();
}
