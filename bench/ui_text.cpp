// Redrawing texts that change every frame: timers, speeds and scores.
// Target: 50 changing texts cost at most 1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIRenderer.h"

namespace {

// 50 texts in a grid over a 1280x720 screen, 30 canvas units tall each.
std::vector<engine::Text*> MakeTexts(int count) {
    engine::World::Get().Reset();
    engine::Screen::Override(1280, 720);
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::vector<engine::Text*> texts;
    for (int i = 0; i < count; ++i) {
        engine::Object* o = engine::Object::Create("Text" + std::to_string(i), &canvas->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {20.0f + static_cast<float>(i % 5) * 380.0f, -20.0f - static_cast<float>(i / 5) * 100.0f};
        rect->sizeDelta = {360, 90};
        auto* text = o->AddComponent<engine::Text>();
        text->fontSize = 30;
        texts.push_back(text);
    }
    return texts;
}

// What a HUD shows: a speed, a time and a score, different every frame.
void Change(std::vector<engine::Text*>& texts, long frame) {
    for (size_t i = 0; i < texts.size(); ++i) {
        const long v = frame * 7 + static_cast<long>(i) * 13;
        texts[i]->text = "speed " + std::to_string(v % 250) + " km/h\ntime " + std::to_string(v % 60) + "." +
                         std::to_string(v % 10) + " s  score " + std::to_string(v * 3);
    }
}

// Layout and quads of 50 texts that all changed since the last frame.
void BM_FiftyChangingTexts(benchmark::State& state) {
    auto texts = MakeTexts(static_cast<int>(state.range(0)));
    engine::UIMesh mesh;
    long frame = 0;
    Change(texts, frame);
    engine::UIRenderer::BuildMesh({1280, 720}, mesh);  // first sight of every character
    for (auto _ : state) {
        Change(texts, ++frame);
        engine::UIRenderer::BuildMesh({1280, 720}, mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
    engine::World::Get().Reset();
}
BENCHMARK(BM_FiftyChangingTexts)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same 50 texts left alone: only their quads are made again.
void BM_FiftyUnchangedTexts(benchmark::State& state) {
    auto texts = MakeTexts(static_cast<int>(state.range(0)));
    engine::UIMesh mesh;
    Change(texts, 1);
    engine::UIRenderer::BuildMesh({1280, 720}, mesh);
    for (auto _ : state) {
        engine::UIRenderer::BuildMesh({1280, 720}, mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    engine::World::Get().Reset();
}
BENCHMARK(BM_FiftyUnchangedTexts)->Arg(50)->Unit(benchmark::kMicrosecond);

// Changing texts drawn on the GPU as well (an off-screen context), waiting for it to finish.
void BM_FiftyChangingTextsDrawn(benchmark::State& state) {
    std::string error;
    if (!engine::Display::EnsureContext(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto texts = MakeTexts(static_cast<int>(state.range(0)));
    long frame = 0;
    Change(texts, frame);
    engine::UIRenderer::Draw(1280, 720);
    glFinish();
    for (auto _ : state) {
        Change(texts, ++frame);
        engine::UIRenderer::Draw(1280, 720);
        glFinish();
    }
    engine::World::Get().Reset();
}
BENCHMARK(BM_FiftyChangingTextsDrawn)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
