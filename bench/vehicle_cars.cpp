// Physics and AI cost of 30 cars per physics step: one player car at full
// throttle and 29 traffic cars driven by their AI drivers round an oval, on
// one core (run it under taskset -c 0). Prints the mean and 95th percentile
// time of a frame of one physics step, with the cars driving and, for
// comparison, with their controllers and drivers off (the bodies alone).
//     vehicle_cars [steps]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

using engine::Object;

constexpr int kTraffic = 29;

// An oval of two 400 m straights and two half circles of 60 m, anticlockwise.
engine::Route* Oval() {
    Object* o = Object::Create("Route");
    auto* route = o->AddComponent<engine::Route>();
    const auto add = [&](float x, float z) {
        Object::Create("Point", &o->transform())->transform().SetPosition({x, 0.0f, z});
    };
    for (float z = -200.0f; z < 200.0f; z += 20.0f) add(120.0f, z);
    for (int i = 0; i <= 12; ++i) add(60.0f + 60.0f * std::cos(3.14159f * i / 12), 200.0f + 60.0f * std::sin(3.14159f * i / 12));
    for (float z = 180.0f; z > -200.0f; z -= 20.0f) add(0.0f, z);
    for (int i = 0; i < 12; ++i) {
        add(60.0f + 60.0f * std::cos(3.14159f * (1.0f + i / 12.0f)), -200.0f + 60.0f * std::sin(3.14159f * (1.0f + i / 12.0f)));
    }
    return route;
}

void Build(std::vector<engine::CarController*>& cars) {
    Object* ground = Object::Create("Ground");
    ground->isStatic = true;
    ground->AddComponent<engine::MeshCollider>()->SetMesh(
        {{{-600, 0, -600}, {600, 0, -600}, {600, 0, 600}, {-600, 0, 600}}, {0, 2, 1, 0, 3, 2}});
    engine::Route* route = Oval();
    const auto& specs = engine::CarModels::Specs();
    for (int i = 0; i < kTraffic; ++i) {
        // Spread along the route, every third waypoint, facing along it.
        const size_t at = static_cast<size_t>(i) * route->count() / kTraffic;
        const glm::vec3 p = route->Point(at), next = route->Point(at + 1);
        const float yaw = glm::degrees(std::atan2(next.x - p.x, next.z - p.z));
        Object* car = engine::SceneBuilder::Instantiate("cars/" + specs[static_cast<size_t>(i) % specs.size()].name, p,
                                                        engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        auto* ai = car->AddComponent<engine::AIDriver>();
        ai->route = route;
        ai->targetSpeed = 50.0f + 5.0f * static_cast<float>(i % 8);
        cars.push_back(car->GetComponent<engine::CarController>());
    }
    Object* player = engine::SceneBuilder::Instantiate("cars/sports", {-300.0f, 0.0f, -500.0f}, glm::quat(1, 0, 0, 0));
    cars.push_back(player->GetComponent<engine::CarController>());
    engine::Input::SetControl("throttle", 1.0f);
}

struct Figures {
    double mean, p95;
};

Figures Measure(int steps) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine::World::Get().Frame(engine::Time::kFixedStep);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double sum = 0.0;
    for (double m : ms) sum += m;
    std::sort(ms.begin(), ms.end());
    return {sum / steps, ms[ms.size() * 95 / 100]};
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(50, std::atoi(argv[1])) : 1000;
    engine::Log::SetEcho(false);
    engine::ModelMeshes::RegisterAll();
    std::vector<engine::CarController*> cars;
    Build(cars);
    for (int i = 0; i < 150; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);  // settled and rolling

    const Figures driving = Measure(steps);
    float mean = 0.0f;
    for (const engine::CarController* car : cars) mean += car->speed / static_cast<float>(cars.size());
    for (engine::CarController* car : cars) {
        car->SetEnabled(false);
        if (auto* ai = car->GetComponent<engine::AIDriver>()) ai->SetEnabled(false);
    }
    const Figures bodies = Measure(steps);

    std::printf("30 cars (1 player, 29 AI) driving at %.0f km/h on average: %.3f ms a physics step (95th percentile %.3f ms)\n",
                mean, driving.mean, driving.p95);
    std::printf("the same 30 car bodies with their controllers and drivers off: %.3f ms (95th percentile %.3f ms)\n",
                bodies.mean, bodies.p95);
    std::printf("cars and AI on top of the bodies: %.1f us a car a step\n", (driving.mean - bodies.mean) * 1000.0 / 30.0);
    engine::World::Get().Reset();
    return 0;
}
