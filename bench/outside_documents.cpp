// Frame time while documents from outside, of the largest size the network
// client takes (8 MiB), are parsed: the remote settings (wide, then deeply
// nested JSON) fetched as the game fetches them, and a more-games list (XML)
// read by the main menu's more-games panel when it is opened. A loopback
// server sends each in 256 KiB pieces 4 ms apart, as a far server's answer
// arrives (all 8 MiB at once would be a copy inside one frame, not a parse). The game's
// main menu runs headless at 60 frames a second from the start of the
// downloads until the document is in; prints the median, the 99th percentile
// and the slowest frame, and, for comparison, how long the same parse takes
// on the calling thread (what a frame paid when the parse ran in it).
//     outside_documents
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AppsPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/XmlDocument.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "tests/net/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxBytes = 8 * 1024 * 1024;  // the client's default limit
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
constexpr size_t kPiece = 256 * 1024;
constexpr auto kPiecePause = std::chrono::milliseconds(4);

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An object of many keys, the settings the game reads first, just under the limit.
std::string WideJson() {
    std::string body = R"({"ShowAds": false, "imgUrl": "https://img.example/remote.png")";
    for (int i = 0; body.size() < kMaxBytes - 200; ++i) {
        body += ",\"campaign" + std::to_string(i) + R"(": {"title": "a campaign", "weights": [1, 2.5, 3]})";
    }
    return body + "}";
}

// The same settings beside one value nested as deep as the size allows.
std::string DeepJson() {
    const std::string head = R"({"ShowAds": false, "deep": )";
    const size_t depth = (kMaxBytes - head.size() - 10) / 2;
    return head + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// A more-games list just under the limit, rows of a store link and an icon as the panel reads them.
std::string MoreGamesXml() {
    std::string body = "<?xml version=\"1.0\"?>\n<document>\n";
    for (int i = 0; body.size() < kMaxBytes - 300; ++i) {
        body += "<row><string>https://apps.example/game" + std::to_string(i) +
                "</string><string>https://img.example/icon" + std::to_string(i) + ".png</string></row>\n";
    }
    return body + "</document>\n";
}

// The processor time the calling thread has used, in milliseconds: what a
// frame itself cost, without the time a busy machine kept it waiting.
double ThreadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the menu's frames at 60 a second until done() holds, and prints their
// times, and the most processor time the main thread spent on one of them.
void PrintFrames(const char* what, const std::function<bool()>& done) {
    std::vector<double> ms;
    double mostCpu = 0.0;
    auto next = Clock::now();
    const auto start = Clock::now();
    while (!done() && MillisSince(start) < 30000.0) {
        const auto frame = Clock::now();
        const double cpu = ThreadMillis();
        engine::World::Get().Frame(1.0f / 60.0f);
        ms.push_back(MillisSince(frame));
        mostCpu = std::max(mostCpu, ThreadMillis() - cpu);
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    std::printf("%-34s %4zu frames in %6.0f ms: median %.2f ms, p99 %.2f ms, slowest %.2f ms (%.2f ms of processor)\n",
                what, ms.size(), MillisSince(start), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
                ms.back(), mostCpu);
}

template <typename Parse>
void PrintInline(const char* what, Parse parse) {
    const auto start = Clock::now();
    parse();
    std::printf("%-34s parsed on the calling thread in %.0f ms\n", what, MillisSince(start));
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ModelMeshes::RegisterAll();
    const std::string prefs = (std::filesystem::temp_directory_path() / "crashtest-bench-outside-documents.db").string();
    std::filesystem::remove(prefs);
    engine::PlayerPrefs::Open(prefs);

    const std::string wide = WideJson(), deep = DeepJson(), xml = MoreGamesXml();
    engine::LoopbackServer server;
    for (const auto& [path, body] : {std::pair{"/wide.json", &wide}, {"/deep.json", &deep}, {"/games.xml", &xml}}) {
        // Sent in pieces with a pause after each, as a far server's answer comes in, so that
        // the frames measure the parse and not a loopback copy of 8 MiB inside one frame.
        server.routes().Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body->size(), "application/octet-stream",
                                     [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         const size_t n = std::min(length, kPiece);
                                         std::this_thread::sleep_for(kPiecePause);
                                         return sink.write(body->data() + offset, n);
                                     });
        });
    }
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    if (!server.Start()) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    // Each case in a fresh world on the menu, as a game starts: nothing of the case before is left to free.
    const auto startMenu = [] {
        engine::World::Get().Reset();
        std::vector<std::string> errors;
        auto& scenes = engine::SceneManager::Get();
        const bool loaded = scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), errors) && scenes.LoadScene("menu");
        for (int i = 0; i < 60; ++i) engine::World::Get().Frame(1.0f / 60.0f);
        if (!loaded) std::fprintf(stderr, "the menu scene did not load\n");
        return loaded;
    };
    if (!startMenu()) return 1;
    PrintFrames("the menu alone", [frames = 0]() mutable { return ++frames > 120; });

    for (const char* path : {"/wide.json", "/deep.json"}) {
        if (!startMenu()) return 1;
        engine::Settings::Set("/remoteSettings/url", server.Url(path));
        engine::RemoteSettings::FetchAtStart();
        const std::string what = std::string("remote settings ") + path;
        // Until the frame after the download, where the settings take the document in (or refuse it).
        PrintFrames(what.c_str(), [taken = 0]() mutable { return engine::HttpClient::Get().pendingCount() == 0 && ++taken > 1; });
    }
    // The more-games panel of the menu opened, as a player opens it: it downloads the list and reads its rows.
    engine::Settings::Set("/promotion/moreGamesUrl", server.Url("/games.xml"));
    engine::Settings::Set("/promotion/probeUrl", server.Url("/probe"));
    if (!startMenu()) return 1;
    engine::Object* panelObject = engine::Object::Find("/Canvas/AppsPanel");
    AppsPanel* panel = panelObject ? panelObject->GetComponent<AppsPanel>() : nullptr;
    if (!panel) {
        std::fprintf(stderr, "the menu has no more-games panel\n");
        return 1;
    }
    panelObject->SetActive(true);
    PrintFrames("more-games list /games.xml", [panel] { return !panel->allTextDic.empty(); });
    if (panel->allTextDic.size() != AppsPanel::kMaxApps) {
        std::fprintf(stderr, "the more-games panel read %zu rows\n", panel->allTextDic.size());
    }

    PrintInline("remote settings /wide.json", [&] { engine::RemoteSettings::Get().TakeDocument(wide, "wide"); });
    PrintInline("remote settings /deep.json", [&] { engine::RemoteSettings::Get().TakeDocument(deep, "deep"); });
    PrintInline("more-games list /games.xml", [&] { return engine::XmlDocument::Parse(xml).ok(); });

    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
    return 0;
}
