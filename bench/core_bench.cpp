// Frame-loop overhead and scene loading.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"

REGISTER_COMPONENT(IdleProp) { type.Field("weight", &IdleProp::weight).Field("neighbour", &IdleProp::neighbour); }

namespace {

// One whole frame (a physics step included) with 10,000 live components that do nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::World& world = engine::World::Get();
    world.Reset();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object* o = engine::Object::Create("prop" + std::to_string(i));
        o->AddComponent<IdleProp>();
    }
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);
    world.Reset();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

// Parse, build, resolve and activate a 2,000-object scene file with prefabs and references.
void BM_LoadSceneFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto dir = WriteBenchScene(2000);
    engine::AppPaths::SetAssetsDir(dir.string());
    engine::World& world = engine::World::Get();
    for (auto _ : state) {
        world.Reset();
        engine::SceneBuilder::ClearCache();
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        if (!engine::SceneBuilder::BuildFile((dir / "scenes" / "big.json").string(), built, errors)) {
            state.SkipWithError(errors.front().c_str());
            break;
        }
        engine::SceneBuilder::Activate(std::move(built), world.activeSceneId());
        state.counters["objects"] = static_cast<double>(world.objectCount());
    }
    world.Reset();
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
