// One dent of a real car: the sedan prefab hit at the front at 25 m/s, its
// body mesh (normals and bounds included), its dented collider copy (hull and
// body rebuilt at the next physics step) and its lamps and trim; the physics
// step that takes the new collider up is timed with it. Once again and again
// on the same car, and once on a car fresh from its prefab.
// Then the dent of a fine body mesh alone: 20,000 vertices, 2,000 of them
// within the dent's reach, normals and bounds included, against one plain
// pass that reads and writes the same vertices (the memory-bound floor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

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

// A sedan in a fresh world, a few steps on, once its chassis has handed the
// damage its collider copy; null, and the benchmark skipped, without one.
engine::Object* SettledSedan(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::ModelMeshes::RegisterAll();
    engine::Object* car = engine::SceneBuilder::Instantiate("cars/sedan");
    if (!car) {
        state.SkipWithError("no sedan prefab");
        return nullptr;
    }
    for (int i = 0; i < 10; ++i) world.Frame(engine::Time::kFixedStep);
    return car;
}

void BM_DentCarBody(benchmark::State& state) {
    engine::Object* car = SettledSedan(state);
    if (!car) return;
    engine::World& world = engine::World::Get();
    auto* hook = car->GetComponent<CarControllerV3>();
    auto* damage = car->GetComponent<VehicleBodyDamage>();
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

// The first dent of a sedan fresh from its prefab, as a round's impact meets
// it: the most of its body and collider a dent moves.
void BM_FirstDentCarBody(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Object* car = SettledSedan(state);
        if (!car) return;
        auto* hook = car->GetComponent<CarControllerV3>();
        auto* damage = car->GetComponent<VehicleBodyDamage>();
        const float front =
            car->transform().Find("Body")->object().GetComponent<engine::MeshRenderer>()->mesh()->bounds().max().z;
        hook->m_sumImpactPosition = {0.2f, 0.6f, front};
        hook->m_sumImpactVelocity = {0.0f, 0.0f, -25.0f};
        state.ResumeTiming();
        damage->ProcessImpact();
        engine::World::Get().Frame(engine::Time::kFixedStep);
    }
    engine::World::Get().Reset();
}
BENCHMARK(BM_FirstDentCarBody)->Unit(benchmark::kMillisecond);

// The same physics step without a dent, to tell the dent's share.
void BM_CarStepWithoutDent(benchmark::State& state) {
    if (!SettledSedan(state)) return;
    engine::World& world = engine::World::Get();
    for (auto _ : state) world.Frame(engine::Time::kFixedStep);
    world.Reset();
}
BENCHMARK(BM_CarStepWithoutDent)->Unit(benchmark::kMillisecond);

// A flat panel of 200 x 100 vertices 4 cm apart, facing +z: about 2,000 of
// them lie within a metre of its centre.
constexpr int kColumns = 200, kRows = 100;
constexpr float kSpacing = 0.0396f;

std::shared_ptr<engine::Mesh> FinePanel() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<glm::vec3> positions;
    positions.reserve(kColumns * kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            positions.emplace_back((c - kColumns / 2) * kSpacing, (r - kRows / 2) * kSpacing, 0.0f);
        }
    }
    std::vector<uint32_t> triangles;
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const uint32_t a = r * kColumns + c, b = a + 1, d = a + kColumns, e = d + 1;
            triangles.insert(triangles.end(), {a, b, e, a, e, d});
        }
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

void BM_DentFineBodyMesh(benchmark::State& state) {
    engine::Object* car = SettledSedan(state);
    if (!car) return;
    auto* hook = car->GetComponent<CarControllerV3>();
    auto* damage = car->GetComponent<VehicleBodyDamage>();
    // Only the panel dents: no collider copy, no lamps.
    engine::Object* panel = engine::Object::Create("Panel");
    panel->transform().SetParent(&car->transform(), false);
    panel->transform().SetLocalPosition({0.0f, 1.0f, 3.0f});
    auto* renderer = panel->AddComponent<engine::MeshRenderer>();
    renderer->sharedMesh = FinePanel();
    damage->SetEnabled(false);
    damage->meshes = {renderer};
    damage->colliders.clear();
    damage->nodes.clear();
    damage->SetEnabled(true);
    engine::Mesh& mesh = *renderer->instanceMesh();
    const std::vector<glm::vec3> undamaged = mesh.positions();
    const glm::vec3 centre = panel->transform().localPosition();
    long reached = 0;
    for (const glm::vec3& p : undamaged) reached += glm::distance(p, glm::vec3(0.0f)) < damage->damageRadius;
    for (auto _ : state) {
        hook->m_sumImpactPosition = centre;
        hook->m_sumImpactVelocity = {0.0f, 0.0f, -25.0f};
        damage->ProcessImpact();
        // Every impact meets the same undamaged panel.
        state.PauseTiming();
        mesh.EditPositions() = undamaged;
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(undamaged.size());
    state.counters["reached"] = static_cast<double>(reached);
    engine::World::Get().Reset();
}
BENCHMARK(BM_DentFineBodyMesh)->Unit(benchmark::kMillisecond);

// One pass over the same 20,000 vertices that reads and writes each once.
void BM_PlainPassOverFineMesh(benchmark::State& state) {
    std::shared_ptr<engine::Mesh> mesh = FinePanel();
    const glm::vec3 step(0.0f, 0.0f, -1e-6f);
    for (auto _ : state) {
        for (glm::vec3& p : mesh->EditPositions()) p += step;
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
}
BENCHMARK(BM_PlainPassOverFineMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
