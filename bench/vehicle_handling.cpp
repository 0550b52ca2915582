// How every car model really drives, headless on a flat road with the default
// handling preset: 0 to 100 km/h, top speed, 100 to 0 km/h, the speed after
// 500 m with nitro, and the sideways grip on a 50 m circle. These are the
// figures the garage's stats record should show.
//     vehicle_handling
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "tests/vehicle/SkidPad.h"

namespace {

using engine::CarController;

// A fresh world with a flat road and the car at its south end, settled.
CarController* Fresh(const std::string& model) {
    engine::World::Get().Reset();
    engine::Input::Reset();
    auto* ground = engine::Object::Create("Ground");
    ground->isStatic = true;
    ground->AddComponent<engine::MeshCollider>()->SetMesh(
        {{{-500, 0, -4000}, {500, 0, -4000}, {500, 0, 4000}, {-500, 0, 4000}}, {0, 2, 1, 0, 3, 2}});
    engine::Object* car = engine::SceneBuilder::Instantiate("cars/" + model, {0.0f, 0.0f, -3900.0f}, glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 50; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    return car->GetComponent<CarController>();
}

// Seconds until done() holds, at most limit; -1 when it never does.
float Until(float limit, const std::function<bool()>& done) {
    for (int i = 1; i * engine::Time::kFixedStep <= limit; ++i) {
        engine::World::Get().Frame(engine::Time::kFixedStep);
        if (done()) return static_cast<float>(i) * engine::Time::kFixedStep;
    }
    return -1.0f;
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    engine::ModelMeshes::RegisterAll();
    std::printf("%-10s %9s %9s %9s %12s %7s\n", "model", "0-100 s", "top km/h", "100-0 m", "500 m nitro", "grip g");
    for (const engine::CarHandling& h : engine::CarHandling::All()) {
        CarController* car = Fresh(h.model);
        engine::Input::SetControl("throttle", 1.0f);
        const float to100 = Until(20.0f, [&] { return car->speed >= 100.0f; });
        float top = 0.0f;
        Until(80.0f, [&] {
            top = std::max(top, car->speed);
            return false;
        });

        car = Fresh(h.model);
        engine::Input::SetControl("throttle", 1.0f);
        Until(20.0f, [&] { return car->speed >= 100.0f; });
        engine::Input::ReleaseControl("throttle");
        engine::Input::SetControl("brake", 1.0f);
        const float from = car->transform().position().z;
        Until(10.0f, [&] { return car->forwardSpeed < 0.5f; });
        const float stop = car->transform().position().z - from;

        car = Fresh(h.model);
        engine::Input::SetControl("throttle", 1.0f);
        engine::Input::SetControl("nitro", 1.0f);
        const float start = car->transform().position().z;
        Until(60.0f, [&] { return car->transform().position().z - start >= 500.0f; });
        const float at500 = car->speed;

        std::printf("%-10s %9.2f %9.1f %9.1f %12.1f %7.2f\n", h.model.c_str(), to100, top, stop, at500,
                    SkidPadGrip(*Fresh(h.model)));
    }
    engine::World::Get().Reset();
    return 0;
}
