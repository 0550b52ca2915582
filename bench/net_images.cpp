// Frame time of an idle scene with and without 50 picture downloads from a
// loopback server in flight. The server sends each picture slowly, in small
// pieces, so that the downloads span many frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/PacedFrames.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/PngBytes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDownloads = 50;
constexpr int kPictureSide = 256;
constexpr size_t kPiece = 8192;
constexpr auto kPiecePause = std::chrono::milliseconds(40);

// A component with per-frame work, so that the scene is not empty.
class Spinner : public engine::Component {
public:
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::Random::Seed(1);

    std::vector<uint8_t> pixels(kPictureSide * kPictureSide * 4);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(engine::Random::Range(0, 256));
    const std::string png = engine::PngBytes(kPictureSide, kPictureSide, pixels);

    engine::LoopbackServer server;
    server.routes().Get(R"(/picture/(\d+)\.png)", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(png.size(), "image/png", [&png](size_t offset, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(kPiecePause);
            const size_t n = std::min(kPiece, png.size() - offset);
            return sink.write(png.data() + offset, n);
        });
    });
    if (!server.Start()) {
        std::printf("no loopback port\n");
        return 1;
    }

    for (int i = 0; i < 200; ++i) engine::Object::Create("Prop " + std::to_string(i))->AddComponent<Spinner>();
    engine::HttpClient::Get();
    PacedFrames(30, [] { return false; });  // warm up

    const FrameFigures idle = Summarise(PacedFrames(240, [] { return false; }));

    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    const auto started = Clock::now();
    for (int i = 0; i < kDownloads; ++i) {
        requests.push_back(engine::HttpClient::Get().DownloadImage(server.Url("/picture/" + std::to_string(i) + ".png")));
    }
    const FrameFigures busy =
        Summarise(PacedFrames(100000, [] { return engine::HttpClient::Get().pendingCount() == 0; }));
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const auto decoded = std::count_if(requests.begin(), requests.end(), [](const auto& r) {
        return r->ok && r->image.width == kPictureSide && r->image.height == kPictureSide;
    });

    std::printf("picture %dx%d, %zu bytes of PNG, sent in pieces of %zu bytes every %lld ms\n", kPictureSide,
                kPictureSide, png.size(), kPiece, static_cast<long long>(kPiecePause.count()));
    Print("idle scene", idle);
    Print("with 50 downloads in flight", busy);
    std::printf("downloads decoded: %ld of %d in %.2f s\n", static_cast<long>(decoded), kDownloads, seconds);
    std::printf("median frame time rise: %.3f ms (budget 1 ms)\n", busy.median - idle.median);
    std::printf("95th percentile frame with downloads in flight: %.3f ms (budget 0.5 ms)\n", busy.p95);
    engine::World::Get().Reset();
    return decoded == kDownloads ? 0 : 1;
}
