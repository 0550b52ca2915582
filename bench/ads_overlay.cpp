// What the ad stand-ins cost a frame: the banner at the top, and a video ad
// on screen with its countdown, against the same idle scene without ads.
// Target: the banner and a video on screen add at most 1 ms to a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/BannerView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIRenderer.h"

namespace {

enum Ads { kNone, kBanner, kBannerAndVideo };

// A frame of the engine and the quads of every canvas, on a 1280x720 screen
// with a game canvas of its own and the ads of the argument.
void BM_FrameWithAds(benchmark::State& state) {
    engine::World::Get().Reset();
    engine::Log::Clear();
    engine::Screen::Override(1280, 720);
    engine::Settings::Set("/ads", {{"mode", "ready"}, {"loadSeconds", 0.0}});
    engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();

    std::shared_ptr<engine::BannerView> banner;
    if (state.range(0) >= kBanner) {
        banner = engine::BannerView::Create("bench-banner");
        banner->LoadAd();
    }
    if (state.range(0) == kBannerAndVideo) {
        // Longer than any run, so that it is on screen in every measured frame.
        engine::AdNetwork::Get().Show({"video", "bench"}, 1.0e6f, nullptr);
    }
    engine::UIMesh mesh;
    engine::World::Get().Frame(1.0f / 60.0f);
    if (state.range(0) >= kBanner && !banner->onScreen()) {
        state.SkipWithError("the banner did not come on screen");
        return;
    }
    for (auto _ : state) {
        engine::World::Get().Frame(1.0f / 60.0f);
        engine::UIRenderer::BuildMesh({1280, 720}, mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
    banner.reset();
    engine::World::Get().Reset();
    engine::Screen::Override(0, 0);
}
BENCHMARK(BM_FrameWithAds)
    ->ArgName("ads")
    ->Arg(kNone)
    ->Arg(kBanner)
    ->Arg(kBannerAndVideo)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
