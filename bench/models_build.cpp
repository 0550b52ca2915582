// What reading and building the car and dummy models costs at scene load.
#include <benchmark/benchmark.h>

#include "platform/core/Settings.h"
#include "platform/vehicle/models/CarModelBuilder.h"
#include "platform/vehicle/models/CarModels.h"
#include "platform/vehicle/models/DummyBuilder.h"
#include "platform/vehicle/models/ModelFiles.h"

namespace {

// Every car model's body, glass, parts, wheels, nodes and hull.
void BM_BuildAllCars(benchmark::State& state) {
    size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const engine::CarModelParams& spec : engine::CarModels::Specs()) {
            const engine::CarGeometry car = engine::CarModelBuilder::Build(spec);
            vertices += car.body->vertexCount() + car.glass->vertexCount();
            for (const auto& part : car.parts) vertices += part.mesh->vertexCount();
            benchmark::DoNotOptimize(car.body->positions().data());
        }
    }
    state.counters["cars"] = static_cast<double>(engine::CarModels::Specs().size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildAllCars)->Unit(benchmark::kMillisecond);

// One car model at a time, to see which is dearest.
void BM_BuildOneCar(benchmark::State& state) {
    const engine::CarModelParams& spec = engine::CarModels::Specs()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(engine::CarModelBuilder::Build(spec).body.get());
    state.SetLabel(spec.name);
}
BENCHMARK(BM_BuildOneCar)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Every dummy model's seated mesh and ragdoll parts.
void BM_BuildAllDummies(benchmark::State& state) {
    for (auto _ : state) {
        for (const engine::DummyModelParams& spec : engine::DummyBuilder::Specs()) {
            benchmark::DoNotOptimize(engine::DummyBuilder::Build(spec).seated.get());
        }
    }
}
BENCHMARK(BM_BuildAllDummies)->Unit(benchmark::kMillisecond);

// Reading every car and dummy model file, as the game does once when it starts.
void BM_ReadModelFiles(benchmark::State& state) {
    const std::string assets = engine::AppPaths::assetsDir();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ModelFiles::Load(assets).cars.data());
}
BENCHMARK(BM_ReadModelFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
