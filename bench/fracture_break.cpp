// Breaking a wall: the frame in which a ram breaks a wall of N pieces (the
// pieces wake and are thrown), and the frames after it while the pieces fly
// and settle on the ground (three seconds of one physics step a frame).
// Arguments: pieces, pattern (0 bricks, 1 concrete slabs, 2 glass shards).
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fracture/PrefracturedGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Object;

constexpr float kWallZ = 4.0f;

// Ground, a wall across z = kWallZ and a car-sized ram just before it at 15 m/s.
engine::PrefracturedGeometry* Scene(int pieces, int pattern) {
    engine::World::Get().Reset();
    engine::Random::Seed(1);
    engine::Log::SetEcho(false);
    Object* ground = Object::Create("Ground");
    ground->isStatic = true;
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {80.0f, 1.0f, 80.0f};

    Object* wall = Object::Create("Wall");
    wall->SetActive(false);
    wall->isStatic = true;
    wall->transform().SetPosition({0.0f, 1.25f, kWallZ});
    wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 2.5f, 0.3f};
    wall->AddComponent<engine::MeshRenderer>();
    auto* fracture = wall->AddComponent<engine::PrefracturedGeometry>();
    fracture->pieceCount = pieces;
    fracture->pattern = static_cast<engine::FracturePattern>(pattern);
    wall->SetActive(true);

    Object* ram = Object::Create("Ram");
    ram->transform().SetPosition({0.0f, 0.8f, kWallZ - 1.2f});
    ram->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 1.6f};
    auto* body = ram->AddComponent<engine::Rigidbody>();
    body->mass = 1200.0f;
    body->SetVelocity({0.0f, 0.0f, 15.0f});
    return fracture;
}

void Step() { engine::World::Get().Frame(engine::Time::kFixedStep); }

void BM_BreakFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::PrefracturedGeometry* wall = Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        Step();  // the shapes are built
        state.ResumeTiming();
        while (!wall->broken()) Step();
    }
}

void BM_SettlingFrame(benchmark::State& state) {
    engine::PrefracturedGeometry* wall = Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    while (!wall->broken()) Step();
    for (auto _ : state) Step();
    engine::World::Get().Reset();
}

void Walls(benchmark::internal::Benchmark* b) {
    for (int pattern : {0, 1, 2}) {
        for (int pieces : {20, 40, 80, 160}) b->Args({pieces, pattern});
    }
}

BENCHMARK(BM_BreakFrame)->Apply(Walls)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SettlingFrame)->Apply(Walls)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace

BENCHMARK_MAIN();
