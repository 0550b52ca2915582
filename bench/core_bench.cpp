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

// One whole frame with 10,000 idle components on chains of objects nested
// `depth` deep, as a car's body, wheels and damage parts nest.
void BM_FrameWithDeepHierarchy(benchmark::State& state) {
    engine::World& world = engine::World::Get();
    world.Reset();
    const int depth = static_cast<int>(state.range(0));
    for (int chain = 0; chain < 10000 / depth; ++chain) {
        engine::Transform* parent = nullptr;
        for (int level = 0; level < depth; ++level) {
            engine::Object* o = engine::Object::Create("part" + std::to_string(level), parent);
            o->AddComponent<IdleProp>();
            parent = &o->transform();
        }
    }
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);
    world.Reset();
}
BENCHMARK(BM_FrameWithDeepHierarchy)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// Hiding and showing again the root of a chain `depth` deep, one component per object.
void BM_ToggleDeepHierarchy(benchmark::State& state) {
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::Object* root = engine::Object::Create("root");
    engine::Transform* parent = &root->transform();
    for (int level = 0; level < state.range(0); ++level) {
        engine::Object* o = engine::Object::Create("part" + std::to_string(level), parent);
        o->AddComponent<IdleProp>();
        parent = &o->transform();
    }
    for (auto _ : state) {
        root->SetActive(false);
        root->SetActive(true);
    }
    world.Reset();
}
BENCHMARK(BM_ToggleDeepHierarchy)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Parse, build, resolve and activate a scene file of 250 to 16,000 objects
// with prefabs and references: the time should grow in step with the count.
void BM_LoadSceneFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto dir = WriteBenchScene(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_LoadSceneFile)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
