// Frame time of the test range "test_angar" in a real window while its car
// drives: down the straight, weaving, with the traffic car on its oval. Run
// it under Xvfb: xvfb-run -s "-screen 0 1280x720x24" ./vehicle_drive_frame [frames [car [screenshot.png]]].
// Prints the median and 95th percentile frame time at each quality level;
// 16.7 ms is 60 frames a second.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/models/ModelMeshes.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::string car = argc > 2 ? argv[2] : "sports";
    engine::Log::SetEcho(true);
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "vehicle_drive_frame: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    engine::PlayerPrefs::Open(":memory:");
    engine::PlayerPrefs::SetString("carName", car);
    engine::ModelMeshes::RegisterAll();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.SetBuildList({{"test_angar", engine::AppPaths::Asset("scenes/test_angar.json")}});
    if (!scenes.LoadScene("test_angar")) {
        std::fprintf(stderr, "vehicle_drive_frame: test_angar does not load\n");
        return 1;
    }
    engine::World& world = engine::World::Get();
    engine::Input::SetControl("throttle", 0.7f);
    long frame = 0;
    const auto drive = [&] {
        // A slow weave, so that the camera swings and the tyres smoke now and then.
        engine::Input::SetControl("steer", 0.05f * std::sin(0.02f * static_cast<float>(frame++)));
        world.Frame(1.0f / 60);
    };
    for (int level = engine::QualitySettings::kLevelCount - 1; level >= 0; --level) {
        engine::QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 60; ++i) drive();
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            drive();
            glFinish();  // count the GPU's work in the frame it belongs to
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        const auto stats = world.GetSystem<engine::Renderer>()->lastFrame();
        const engine::CarController* current = engine::CarController::Current();
        std::printf("quality %d (%s): %s at %.0f km/h, %d draw calls, %ld triangles, %d frames: median %.2f ms, "
                    "95th percentile %.2f ms, worst %.2f ms\n",
                    level, engine::QualitySettings::levelName(level).c_str(), car.c_str(), current ? current->speed : 0.0f,
                    stats.drawCalls, static_cast<long>(stats.triangles), frames, ms[ms.size() / 2], ms[ms.size() * 95 / 100],
                    ms.back());
    }
    if (argc > 3) {
        const std::string shot = engine::Renderer::Screenshot(argv[3]);
        if (!shot.empty()) std::fprintf(stderr, "%s\n", shot.c_str());
    }
    world.Reset();
    engine::Display::Close();
    return 0;
}
