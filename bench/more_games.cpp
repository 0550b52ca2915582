// Frame time of the main menu "menu" while its more-games panel opens on a
// list of 30 apps and downloads their icons from a loopback server, against
// the same menu with the panel closed. Usage: more_games [apps]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ads/AppItemScript.h"
#include "bench/PacedFrames.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/PngBytes.h"

namespace {

constexpr int kIconSide = 128;

// Items of the panel whose icon is the downloaded picture.
int IconsIn() {
    int n = 0;
    for (AppItemScript* item : engine::Object::FindObjectsOfType<AppItemScript>()) {
        n += item->icon && item->icon->sprite && item->icon->sprite->width() == kIconSide;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int apps = argc > 1 ? std::atoi(argv[1]) : 30;
    engine::Log::SetEcho(false);
    engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
    engine::Settings::Load(std::string(CRASHTEST_ASSETS_DIR) + "/settings.json");
    engine::World::Get().Reset();
    engine::Random::Seed(1);
    engine::ModelMeshes::RegisterAll();

    std::vector<uint8_t> pixels(kIconSide * kIconSide * 4);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(engine::Random::Range(0, 256));
    const std::string png = engine::PngBytes(kIconSide, kIconSide, pixels);
    engine::LoopbackServer server;
    std::string list = "<document>";
    server.routes().Get(R"(/icons/(\d+)\.png)", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.routes().Get("/games.xml", [&list](const httplib::Request&, httplib::Response& res) { res.set_content(list, "text/xml"); });
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    if (!server.Start()) {
        std::printf("no loopback port\n");
        return 1;
    }
    for (int i = 0; i < apps; ++i) {
        list += "<row><string>https://store.example/app" + std::to_string(i) + "</string><string>" +
                server.Url("/icons/" + std::to_string(i) + ".png") + "</string></row>";
    }
    list += "</document>";
    engine::Settings::Set("/promotion/moreGamesUrl", server.Url("/games.xml"));
    engine::Settings::Set("/promotion/probeUrl", server.Url("/probe"));

    engine::SceneManager::Get().SetBuildList({{"menu", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/menu.json"}});
    if (!engine::SceneManager::Get().LoadScene("menu")) {
        std::printf("the menu did not load\n");
        return 1;
    }
    PacedFrames(60, [] { return false; });  // warm up; the promoted pictures' defaults fail meanwhile
    const FrameFigures closed = Summarise(PacedFrames(240, [] { return false; }));

    const auto started = std::chrono::steady_clock::now();
    engine::Object::Find("/Canvas/AppsPanel")->SetActive(true);
    const std::vector<double> openingMs = PacedFrames(100000, [apps] {
        return IconsIn() == apps && engine::HttpClient::Get().pendingCount() == 0;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const FrameFigures opening = Summarise(openingMs);
    const FrameFigures open = Summarise(PacedFrames(240, [] { return false; }));

    std::printf("more-games list of %d apps, icons %dx%d (%zu bytes of PNG each), from loopback\n", apps, kIconSide,
                kIconSide, png.size());
    Print("menu, panel closed", closed);
    Print("panel opening, downloading", opening);
    Print("panel open, all in", open);
    const int iconsIn = IconsIn();
    std::printf("icons in: %d of %d in %.2f s\n", iconsIn, apps, seconds);
    std::printf("median frame time rise: %.3f ms, worst frame %.3f ms over the closed median (target under 1 ms)\n",
                opening.median - closed.median, opening.max - closed.median);
    engine::World::Get().Reset();
    return iconsIn == apps ? 0 : 1;
}
