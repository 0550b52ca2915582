// Frame time in a real window during the heaviest crash the game has: the
// many-walls test at full throttle and nitro, and at the moment the first
// wall breaks the car is wrecked, so it explodes with every part thrown off
// and its wheels loose while the bricks fly. Run it under Xvfb:
//     xvfb-run -s "-screen 0 1280x720x24" ./crash_frame [car [seconds [screenshot.png]]]
// Prints, at each quality level, the median, 95th percentile and worst frame
// of the crash (from the wall's fracture on); 33 ms is 30 frames a second.
// Each frame is also split in two: the game's code, everything outside the
// renderer, and the drawing, the renderer with the GL driver's submission and
// the wait for the GPU. The game's code is given in the main thread's CPU
// time, which leaves out the time the thread waited for a core, so that it
// reads the same on a loaded machine, and in real time.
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

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Moment {
    double cpu = 0;  // the main thread's CPU time, ms
    std::chrono::steady_clock::time_point wall;

    static Moment Now() { return {ThreadCpuMs(), std::chrono::steady_clock::now()}; }
};

// Notes the moment the systems' render pass reaches its place: one just
// before the renderer, one just after it.
class RenderMark : public engine::EngineSystem {
public:
    RenderMark(engine::SystemOrder after, Moment& at) : after_(after), at_(at) {}
    engine::SystemOrder order() const override { return after_; }
    void Render() override { at_ = Moment::Now(); }

private:
    engine::SystemOrder after_;
    Moment& at_;
};

struct FrameTimes {
    std::vector<double> wall;          // the whole frame, the GPU's work included
    std::vector<double> gameCodeCpu;   // outside the renderer, the main thread's CPU time
    std::vector<double> gameCodeWall;  // outside the renderer, real time
    std::vector<double> drawing;       // the renderer, the driver and the wait for the GPU, real time
    std::vector<double> rendererCpu;   // the renderer's and the driver's work on the main thread, CPU time
};

Moment renderStart, renderEnd;

// Puts the marks around the renderer, which the scene's first frames installed.
void MarkRenderer() {
    engine::World& world = engine::World::Get();
    if (world.GetSystem<RenderMark>()) return;
    world.AddSystem(std::make_unique<RenderMark>(engine::SystemOrder::Physics, renderStart));
    world.AddSystem(std::make_unique<RenderMark>(engine::SystemOrder::Renderer, renderEnd));
}

void TimedFrame(FrameTimes& times) {
    const Moment start = Moment::Now();
    engine::World::Get().Frame(kFrame);
    const Moment framed = Moment::Now();
    glFinish();  // count the GPU's work in the frame it belongs to
    const auto end = std::chrono::steady_clock::now();
    const double drawing = Ms(renderEnd.wall - renderStart.wall) + Ms(end - framed.wall);
    times.wall.push_back(Ms(end - start.wall));
    times.gameCodeCpu.push_back(framed.cpu - start.cpu - (renderEnd.cpu - renderStart.cpu));
    times.gameCodeWall.push_back(times.wall.back() - drawing);
    times.drawing.push_back(drawing);
    times.rendererCpu.push_back(renderEnd.cpu - renderStart.cpu);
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
        const Spread wall = SpreadOf(times.wall), gameCpu = SpreadOf(times.gameCodeCpu),
                     gameWall = SpreadOf(times.gameCodeWall), drawing = SpreadOf(times.drawing),
                     rendererCpu = SpreadOf(times.rendererCpu);
        std::printf("quality %d (%s): %s exploding at the walls, %d draw calls, %ld triangles, %d particles, "
                    "%zu frames: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                    level, engine::QualitySettings::levelName(level).c_str(), car.c_str(), stats.drawCalls,
                    stats.triangles, stats.particles, times.wall.size(), wall.median, wall.p95, wall.worst);
        const char* line = "    %-34s median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n";
        std::printf(line, "game code, CPU time:", gameCpu.median, gameCpu.p95, gameCpu.worst);
        std::printf(line, "game code, real time:", gameWall.median, gameWall.p95, gameWall.worst);
        std::printf(line, "renderer, GL driver and GPU wait:", drawing.median, drawing.p95, drawing.worst);
        std::printf(line, "of which main-thread CPU time:", rendererCpu.median, rendererCpu.p95, rendererCpu.worst);
        std::fflush(stdout);
    }
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    engine::Display::Close();
    return status;
}
