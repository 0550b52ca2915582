// Frame time in a real window during the heaviest crash the game has: the
// many-walls test at full throttle and nitro, and at the moment the first
// wall breaks the car is wrecked, so it explodes with every part thrown off
// and its wheels loose while the bricks fly. Run it under Xvfb:
//     xvfb-run -s "-screen 0 1280x720x24" ./crash_frame [car [seconds [screenshot.png]]]
// Prints, at each quality level, the median, 95th percentile and worst frame
// of the crash (from the wall's fracture on); 33 ms is 30 frames a second.
// Each frame is also split in two: the game's code, the main thread's CPU
// time outside the renderer, and the drawing, the renderer's main-thread CPU
// time (its own work and the GL driver's submission) and its wait for the GPU.
// CPU time leaves out the time the thread waited for a core, so the game's
// code reads the same on a loaded machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "damage/CarHealth.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScene = "ManyWallsCrashTest";

bool Shown(const char* path) {
    engine::Object* o = engine::Object::Find(path);
    return o && o->activeInHierarchy();
}

bool WallBroken() {
    engine::Object* root = engine::Object::Find("/FractureRoot");
    return root && !root->transform().children().empty();
}

// The main thread's CPU time so far, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Notes the main thread's CPU time when the systems' render pass reaches
// its place: one just before the renderer, one just after it.
class RenderMark : public engine::EngineSystem {
public:
    RenderMark(engine::SystemOrder after, double& at) : after_(after), at_(at) {}
    engine::SystemOrder order() const override { return after_; }
    void Render() override { at_ = ThreadCpuMs(); }

private:
    engine::SystemOrder after_;
    double& at_;
};

struct FrameTimes {
    std::vector<double> wall;      // the whole frame, the GPU's work included
    std::vector<double> gameCode;  // CPU outside the renderer
    std::vector<double> drawing;   // the renderer's CPU and the wait for the GPU
};

double renderStart = 0, renderEnd = 0;

// Puts the marks around the renderer, which the scene's first frames installed.
void MarkRenderer() {
    engine::World& world = engine::World::Get();
    if (world.GetSystem<RenderMark>()) return;
    world.AddSystem(std::make_unique<RenderMark>(engine::SystemOrder::Physics, renderStart));
    world.AddSystem(std::make_unique<RenderMark>(engine::SystemOrder::Renderer, renderEnd));
}

void TimedFrame(FrameTimes& times) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    engine::World::Get().Frame(kFrame);
    const auto drawn = std::chrono::steady_clock::now();
    glFinish();  // count the GPU's work in the frame it belongs to
    const auto end = std::chrono::steady_clock::now();
    const double cpuFrame = ThreadCpuMs() - cpuStart;
    const double renderCpu = renderEnd - renderStart;
    times.wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    times.gameCode.push_back(cpuFrame - renderCpu);
    times.drawing.push_back(renderCpu + std::chrono::duration<double, std::milli>(end - drawn).count());
}

// Plays one round up to the first broken wall, wrecks the car there and
// returns the times of the crash's frames; empty when the round went wrong.
// A screenshot, when asked for, shows the crash one second after the blast.
FrameTimes CrashFrames(int frames, const std::string& screenshot) {
    engine::World& world = engine::World::Get();
    if (!engine::SceneManager::Get().LoadScene(kScene)) return {};
    for (int i = 0; i < 300 && !Shown("/Canvas/Briefing"); ++i) world.Frame(kFrame);
    if (!engine::UIAutomation::Click("/Canvas/Briefing/Panel/StartButton").empty()) return {};
    engine::Input::SetControl("throttle", 1.0f);
    engine::Input::SetControl("nitro", 1.0f);
    for (int i = 0; i < 60 * 60 && !WallBroken(); ++i) world.Frame(kFrame);
    engine::CarController* car = engine::CarController::Current();
    CarHealth* health = car ? car->gameObject().GetComponent<CarHealth>() : nullptr;
    if (!WallBroken() || !health) return {};
    health->WreckCar();
    MarkRenderer();
    FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        TimedFrame(times);
        if (i == 60 && !screenshot.empty()) {
            const std::string failed = engine::Renderer::Screenshot(screenshot);
            if (!failed.empty()) std::fprintf(stderr, "crash_frame: %s\n", failed.c_str());
        }
    }
    engine::Input::SetControl("throttle", 0.0f);
    engine::Input::SetControl("nitro", 0.0f);
    return times;
}

struct Spread {
    double median, p95, worst;
};

Spread SpreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string car = argc > 1 ? argv[1] : "sports";
    const int frames = static_cast<int>((argc > 2 ? std::max(1.0, std::atof(argv[2])) : 4.0) * 60);
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "crash_frame: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    // A store of its own: the benchmark never touches the player's progress.
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-crash-frame.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);
    engine::PlayerPrefs::SetString("carName", car);
    engine::ModelMeshes::RegisterAll();
    std::vector<std::string> errors;
    if (!engine::SceneManager::Get().LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) {
        std::fprintf(stderr, "crash_frame: the build list does not load\n");
        return 1;
    }
    int status = 0;
    for (int level = engine::QualitySettings::kLevelCount - 1; level >= 0 && status == 0; --level) {
        engine::QualitySettings::SetQualityLevel(level);
        const bool top = level == engine::QualitySettings::kLevelCount - 1;
        const FrameTimes times = CrashFrames(frames, top && argc > 3 ? argv[3] : "");
        if (times.wall.empty()) {
            std::fprintf(stderr, "crash_frame: the %s did not break a wall in %s\n", car.c_str(), kScene);
            status = 1;
            break;
        }
        const auto stats = engine::World::Get().GetSystem<engine::Renderer>()->lastFrame();
        const Spread wall = SpreadOf(times.wall), game = SpreadOf(times.gameCode), drawing = SpreadOf(times.drawing);
        std::printf("quality %d (%s): %s exploding at the walls, %d draw calls, %ld triangles, %d particles, "
                    "%zu frames: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                    level, engine::QualitySettings::levelName(level).c_str(), car.c_str(), stats.drawCalls,
                    stats.triangles, stats.particles, times.wall.size(), wall.median, wall.p95, wall.worst);
        std::printf("    game code (CPU outside the renderer): median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n"
                    "    drawing (renderer CPU, GPU wait):     median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                    game.median, game.p95, game.worst, drawing.median, drawing.p95, drawing.worst);
        std::fflush(stdout);
    }
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    engine::Display::Close();
    return status;
}
