// The real game headless on the main menu with its promotions served by a
// real server on loopback (remote settings, the two pictures, the more-games
// list and its icons), and with that server gone.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/net/LoopbackServer.h"
#include "tests/net/PngBytes.h"
#include "tests/net/SilentListener.h"
#include "tests/support/ProgramRunTest.h"

namespace {

class MenuPromotionRunTest : public ProgramRunTest {
protected:
    // The game's assets with every promotion address under base.
    void UseAddressesAt(const std::string& base) {
        nlohmann::json settings = nlohmann::json::parse(GameSettingsWithRemote(base + "/settings.json"));
        settings["promotion"]["moreGamesUrl"] = base + "/games.xml";
        settings["promotion"]["probeUrl"] = base + "/probe";
        // Long enough for a loaded machine under the sanitizers to answer from loopback; the
        // addresses that are not there fail at once whatever it is.
        settings["net"]["timeoutSeconds"] = 5;
        assetsDir = GameAssetsWith(dir, {{"settings.json", settings.dump()}});
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }
    static std::string Png(int side) { return engine::PngBytes(side, side, std::vector<uint8_t>(side * side * 4, 200)); }
};

TEST_F(MenuPromotionRunTest, TheMenuShowsWhatTheServerPromotesAndOpensItsPages) {
    engine::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    const std::string settings = R"({"imgUrl": ")" + server.Url("/free.png") + R"(", "appLink": "https://store.example/free",
        "FeatureImgLink": ")" + server.Url("/featured.png") + R"(", "FeatureAppLink": "https://store.example/featured"})";
    const std::string games = "<document><row><string>https://store.example/one</string><string>" + server.Url("/one.png") +
                              "</string></row><row><string>https://play.google.com/store/apps/details?id=com.CrashTestLab."
                              "CarCrashTest</string><string>" + server.Url("/one.png") +
                              "</string></row><row><string>https://store.example/two</string><string>" +
                              server.Url("/two.png") + "</string></row></document>";
    server.routes().Get("/settings.json", [&](const httplib::Request&, httplib::Response& r) { r.set_content(settings, "application/json"); });
    server.routes().Get("/games.xml", [&](const httplib::Request&, httplib::Response& r) { r.set_content(games, "text/xml"); });
    server.routes().Get("/probe", [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
    for (const char* picture : {"/free.png", "/featured.png", "/one.png", "/two.png"}) {
        server.routes().Get(picture, [](const httplib::Request&, httplib::Response& r) { r.set_content(Png(64), "image/png"); });
    }
    UseAddressesAt(server.Url(""));

    const auto r = Run(R"(set pref FirstLaunch int 0
set pref FeatureAppCounter int 2
load menu
until active /Canvas/FeatureApp/Content 5
until active /Canvas/FreeApp/Button 600
click /Canvas/FeatureApp/Content/Card/Close
expect inactive /Canvas/FeatureApp
click /Canvas/FreeApp/Button
click /Canvas/OurGames
until active /Canvas/AppsPanel/Card/View/Apps/App[1] 600
wait 0.5
expect inactive /Canvas/AppsPanel/Card/NoInternet
dump objects /Canvas/AppsPanel/Card/View/Apps
click /Canvas/AppsPanel/Card/View/Apps/App[1]
click /Canvas/AppsPanel/Card/Close
expect inactive /Canvas/AppsPanel
expect pref FeatureAppCounter == 0
)",
                       "--scene menu");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, "/Canvas/AppsPanel/Card/View/Apps/App\t1"), 2) << "two apps, this game left out\n" << r.out;
    EXPECT_EQ(Count(r.out, "[WebLinks] headless run, not opening https://store.example/free\n"), 1) << r.out;
    EXPECT_EQ(Count(r.out, "[WebLinks] headless run, not opening https://store.example/two\n"), 1) << r.out;
}

TEST_F(MenuPromotionRunTest, WithTheServerGoneTheMenuShowsNoFreeAppAndTheListSaysItIsOffline) {
    UseAddressesAt("http://127.0.0.1:" + std::to_string(engine::SilentListener::UnusedPort()));
    const auto r = Run(R"(set pref FirstLaunch int 0
load menu
wait 2
expect inactive /Canvas/FreeApp/Button
click /Canvas/OurGames
until active /Canvas/AppsPanel/Card/NoInternet 600
expect text /Canvas/AppsPanel/Card/NoInternet/Message "NO INTERNET CONNECTION"
dump objects /Canvas/AppsPanel/Card/View/Apps
click /Canvas/AppsPanel/Card/Close
click /Canvas/MainMenu/Drive
until scene angar 10
)",
                       "--scene menu");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, "/Canvas/AppsPanel/Card/View/Apps/App"), 0) << "no items\n" << r.out;
}

}  // namespace
