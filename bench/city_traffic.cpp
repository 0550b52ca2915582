// The free ride "city" with its traffic driving, after START, the player's
// car standing in its bay.
//     city_traffic                 headless, on one core (run it under
//                                  taskset -c 0): the time of a frame of one
//                                  physics step (physics, the traffic's
//                                  drivers and rules, the rest of the frame)
//                                  with the scene's own traffic, then with
//                                  none, 10, 30, 60 and 100 traffic cars spread
//                                  over the town's loops instead
//     city_traffic window [QUALITY] in a real window (run under xvfb-run -s
//                                  "-screen 0 1280x720x24"): the frame time
//                                  at each quality level (or the one given,
//                                  0 low to 2 high) while the computer
//                                  drives the player's car round the middle
//                                  block, median and 95th percentile
// Run from the checkout's root.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "damage/CarHealth.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrafficRules.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "BenchGame.h"
#include "WindowFrame.h"

namespace {

using engine::Object;

const char* const kModels[] = {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"};

struct Figures {
    double median = 0.0, p95 = 0.0, mean = 0.0;
};

Figures Summary(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    for (double m : ms) f.mean += m / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[ms.size() * 95 / 100];
    return f;
}

// Loads the city and presses START; false when it cannot.
bool Start() {
    engine::PlayerPrefs::SetString("carName", "sedan");
    if (!engine::SceneManager::Get().LoadScene("city")) return false;
    for (int i = 0; i < 2; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    return engine::UIAutomation::Click("/Canvas/StartPanel/Panel/StartButton").empty();
}

// Takes the scene's traffic off the streets and puts count cars on its
// loops instead, spread evenly round each, every loop taking its turn.
void ReplaceTraffic(int count) {
    for (engine::TrafficRules* rules : std::vector<engine::TrafficRules*>(engine::TrafficRules::all())) {
        rules->gameObject().SetActive(false);
    }
    Object* routes = Object::Find("/Routes");
    const int loops = static_cast<int>(routes->transform().childCount());
    for (int k = 0; k < count; ++k) {
        const int loop = k % loops, onLoop = count / loops + (loop < count % loops ? 1 : 0), place = k / loops;
        engine::Route* route = routes->transform().GetChild(static_cast<size_t>(loop))->object().GetComponent<engine::Route>();
        const size_t at = static_cast<size_t>(place) * route->count() / static_cast<size_t>(onLoop);
        const glm::vec3 p = route->Point(at), next = route->Point(at + 1);
        const float yaw = glm::degrees(std::atan2(next.x - p.x, next.z - p.z));
        Object* car = engine::SceneBuilder::Instantiate(std::string("cars/") + kModels[k % 6], p + glm::vec3(0, 0.05f, 0),
                                                        engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        if (CarHealth* health = car->GetComponent<CarHealth>()) Object::Destroy(health);
        car->AddComponent<engine::TrafficRules>();
        auto* driver = car->AddComponent<engine::AIDriver>();
        driver->route = route;
        driver->targetSpeed = 40.0f;
        driver->lookAhead = 2.5f;
        car->GetComponent<engine::CarController>()->StartEngineInstant();
    }
}

// Milliseconds of each of steps frames of one physics step, after settling.
std::vector<double> TimeSteps(int steps) {
    for (int i = 0; i < 250; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    std::vector<double> ms;
    for (int i = 0; i < steps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine::World::Get().Frame(engine::Time::kFixedStep);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return ms;
}

int Headless() {
    constexpr int kSteps = 1500;  // 30 s of play
    if (!Start()) return 1;
    const Figures own = Summary(TimeSteps(kSteps));
    std::printf("the city's own traffic (%zu cars driving): %.3f ms a physics step, median %.3f, 95th percentile %.3f\n",
                engine::TrafficRules::all().size(), own.mean, own.median, own.p95);
    std::printf("cars  mean ms  median ms  95th ms  us a car\n");
    for (int count : {0, 10, 30, 60, 100}) {
        if (!Start()) return 1;
        ReplaceTraffic(count);
        const Figures f = Summary(TimeSteps(kSteps));
        std::printf("%4d  %7.3f  %9.3f  %7.3f  %8.1f\n", count, f.mean, f.median, f.p95, count ? f.mean * 1000.0 / count : 0.0);
    }
    return 0;
}

int Window(int only) {
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "city_traffic: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    constexpr int kFrames = 1200;  // 20 s at 60 frames a second
    for (int quality = engine::QualitySettings::kLevelCount - 1; quality >= 0; --quality) {
        if (only >= 0 && quality != only) continue;
        engine::QualitySettings::SetQualityLevel(quality);
        if (!Start()) return 1;
        const auto* driveAlong = engine::ScriptCommands::FindCommand("drive along");
        if (!driveAlong || !(*driveAlong)({"/Routes/Block11", "40"}).empty()) return 1;
        std::vector<double> ms;
        for (int i = 0; i < kFrames; ++i) ms.push_back(TimedWindowFrame());
        const Figures f = Summary(ms);
        std::printf("quality %d (%s): %d frames, median %.2f ms, 95th percentile %.2f ms\n", quality,
                    engine::QualitySettings::levelName(quality).c_str(), kFrames, f.median, f.p95);
    }
    engine::Display::Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string(argv[1]) == "window";
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    BenchGame game("city");
    if (!BenchGame::LoadBuildList()) return 1;
    return window ? Window(argc > 2 ? std::atoi(argv[2]) : -1) : Headless();
}
