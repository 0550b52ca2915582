// One dent of a real car: the sedan prefab hit at the front at 25 m/s, its
// body mesh (normals and bounds included), its dented collider copy (hull and
// body rebuilt at the next physics step) and its lamps and trim; the physics
// step that takes the new collider up is timed with it.
#include <benchmark/benchmark.h>

#include "damage/CarControllerV3.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

void BM_DentCarBody(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::ModelMeshes::RegisterAll();
    engine::Object* car = engine::SceneBuilder::Instantiate("cars/sedan");
    if (!car) {
        state.SkipWithError("no sedan prefab");
        return;
    }
    auto* hook = car->GetComponent<CarControllerV3>();
    auto* damage = car->GetComponent<VehicleBodyDamage>();
    for (int i = 0; i < 10; ++i) world.Frame(engine::Time::kFixedStep);  // the chassis hands over the collider copy
    const float front = car->transform().Find("Body")->object().GetComponent<engine::MeshRenderer>()->mesh()->bounds().max().z;
    for (auto _ : state) {
        hook->m_sumImpactPosition = {0.2f, 0.6f, front};
        hook->m_sumImpactVelocity = {0.0f, 0.0f, -25.0f};
        damage->ProcessImpact();
        world.Frame(engine::Time::kFixedStep);
    }
    state.counters["vertices"] = static_cast<double>(
        car->transform().Find("Body")->object().GetComponent<engine::MeshRenderer>()->mesh()->vertexCount());
    world.Reset();
}
BENCHMARK(BM_DentCarBody)->Unit(benchmark::kMillisecond);

// The same physics step without a dent, to tell the dent's share.
void BM_CarStepWithoutDent(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::ModelMeshes::RegisterAll();
    if (!engine::SceneBuilder::Instantiate("cars/sedan")) {
        state.SkipWithError("no sedan prefab");
        return;
    }
    for (int i = 0; i < 10; ++i) world.Frame(engine::Time::kFixedStep);
    for (auto _ : state) world.Frame(engine::Time::kFixedStep);
    world.Reset();
}
BENCHMARK(BM_CarStepWithoutDent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
