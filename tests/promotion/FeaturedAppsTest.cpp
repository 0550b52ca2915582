// The promoted apps of the main menu on the real "menu" scene, in-process,
// against a real server on loopback: what the remote settings choose, what
// the free-app button and the featured-app panel show and open, and what
// stays when the server fails.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"
#include "state/GameConstants.h"
#include "state/GameData.h"
#include "tests/net/SilentListener.h"
#include "tests/promotion/PromotionFixture.h"

namespace {

using engine::PlayerPrefs;

class FeaturedAppsTest : public PromotionFixture {
protected:
    // Fetches the remote settings from url, as the launch does, and starts the menu.
    void StartMenuWithRemote(const std::string& url) {
        engine::Settings::Set("/remoteSettings/url", url);
        engine::RemoteSettings::FetchAtStart();
        ASSERT_TRUE(LoadFile("menu", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/menu.json"));
        Frames(1);
    }
    void ServeRemote(const std::string& appLink, const std::string& featureAppLink) {
        Serve("/free.png", Picture(4, 200));
        Serve("/featured.png", Picture(8, 90));
        Serve("/settings.json", {"{\"imgUrl\": \"" + server.Url("/free.png") + "\", \"appLink\": \"" + appLink +
                                     "\", \"FeatureImgLink\": \"" + server.Url("/featured.png") +
                                     "\", \"FeatureAppLink\": \"" + featureAppLink + "\"}"});
    }
    static engine::UIImage* Image(const std::string& path) { return Find(path)->GetComponent<engine::UIImage>(); }
    static bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
};

TEST_F(FeaturedAppsTest, TheButtonAndTheDuePanelShowTheServedPicturesAndOpenTheServedLinks) {
    ServeRemote("https://store.example/free", "https://store.example/featured");
    PlayerPrefs::SetInt("FirstLaunch", 0);
    PlayerPrefs::SetInt("FeatureAppCounter", 2);  // this start is the third
    StartMenuWithRemote(server.Url("/settings.json"));
    ASSERT_TRUE(engine::FrameUntil([] {
        return Active("/Canvas/FreeApp/Button") && Image("/Canvas/FeatureApp/Content/Card/Picture")->sprite;
    }));

    EXPECT_EQ(Image("/Canvas/FreeApp/Button/Picture")->sprite->width(), 4) << "the free app's own picture";
    EXPECT_EQ(Image("/Canvas/FeatureApp/Content/Card/Picture")->sprite->width(), 8) << "the featured app's own picture";
    EXPECT_EQ(PlayerPrefs::GetInt("FeatureAppCounter", -1), 0);

    Click("/Canvas/FreeApp/Button");
    Click("/Canvas/FeatureApp/Content/Card/Play");
    const std::vector<std::string> expected = {"https://store.example/free", "https://store.example/featured"};
    EXPECT_EQ(Opened(), expected);
    EXPECT_EQ(Events("FREE APP CLICKED"), 1);
    EXPECT_EQ(Events("FEATURING APP CLICKED"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FeatureAppClicked", 0), 1);
    Frames(1);
    EXPECT_FALSE(Active("/Canvas/FeatureApp")) << "the tapped panel closes";
}

// Remote settings that come after the menu has started replace the defaults
// it started with, pictures and links, and a default picture never wins.
TEST_F(FeaturedAppsTest, RemoteSettingsArrivingAfterTheMenuStartedReplaceTheDefaults) {
    ServeRemote("https://store.example/free", "https://store.example/featured");
    Serve("/late.json", {"{\"imgUrl\": \"" + server.Url("/free.png") + "\", \"appLink\": \"https://store.example/free\"}",
                         200, "application/json", 300});
    PlayerPrefs::SetInt("FirstLaunch", 0);
    StartMenuWithRemote(server.Url("/late.json"));
    ASSERT_FALSE(engine::RemoteSettings::Get().arrived()) << "the menu starts before the answer";
    EXPECT_EQ(GameData::Instance->FreeAppLink, GameConstants::DefaultAppLink());

    ASSERT_TRUE(engine::FrameUntil([] { return Active("/Canvas/FreeApp/Button"); }));
    EXPECT_EQ(GameData::Instance->FreeAppLink, "https://store.example/free");
    EXPECT_EQ(Image("/Canvas/FreeApp/Button/Picture")->sprite->width(), 4);
    EXPECT_EQ(GameData::Instance->FeatureAppLink, GameConstants::DefaultFeatureAppLink()) << "a key it lacks keeps its default";
    EXPECT_EQ(Hits("/free.png"), 1);
}

// A server that is down, never answers, answers garbage or an error: the
// menu runs on, the promoted apps are the build's defaults and the free-app
// button, having no picture, stays out of sight.
TEST_F(FeaturedAppsTest, AFailingServerLeavesTheDefaultsAndTheMenuRunning) {
    engine::SilentListener silent;
    Serve("/garbage.json", {"<html>not settings</html>"});
    Serve("/error.json", {"{\"appLink\": \"https://store.example/never\"}", 500});
    Serve("/array.json", {"[\"imgUrl\", \"appLink\"]"});
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"down", "http://127.0.0.1:" + std::to_string(engine::SilentListener::UnusedPort()) + "/settings.json"},
        {"silent until the timeout", silent.Url("/settings.json")},
        {"garbage", server.Url("/garbage.json")},
        {"an error status", server.Url("/error.json")},
        {"not an object of keys", server.Url("/array.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        PlayerPrefs::SetInt("FirstLaunch", 0);
        StartMenuWithRemote(c.url);
        // Frames for longer than the request's one-second timeout, in real time.
        const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
        ASSERT_TRUE(engine::FrameUntil([&] { return std::chrono::steady_clock::now() > past; }));
        ASSERT_TRUE(GameData::Instance);
        EXPECT_EQ(GameData::Instance->FreeAppLink, GameConstants::DefaultAppLink());
        EXPECT_EQ(GameData::Instance->FeatureAppLink, GameConstants::DefaultFeatureAppLink());
        EXPECT_FALSE(engine::RemoteSettings::Get().arrived());
        EXPECT_FALSE(Active("/Canvas/FreeApp/Button"));
        Click("/Canvas/MainMenu/Privacy");
        EXPECT_EQ(Opened().size(), 1u) << "the menu still answers";
        GameWorldTest::TearDown();
    }
}

// A link from the server is opened only when it is an http or https address.
TEST_F(FeaturedAppsTest, ALinkOfAnotherSchemeFromTheServerIsRefusedWithALogLine) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://scan/#Intent;end", "ftp://store.example/app",
                             "market://details?id=com.other"}) {
        SCOPED_TRACE(link);
        StartWorld();
        ServeRemote(link, link);
        PlayerPrefs::SetInt("FirstLaunch", 0);
        PlayerPrefs::SetInt("FeatureAppCounter", 2);
        StartMenuWithRemote(server.Url("/settings.json"));
        ASSERT_TRUE(engine::FrameUntil([] { return Active("/Canvas/FreeApp/Button"); }));
        Click("/Canvas/FreeApp/Button");
        Click("/Canvas/FeatureApp/Content/Card/Play");
        EXPECT_TRUE(Opened().empty());
        EXPECT_EQ(LinesStarting(std::string("[WebLinks] refused to open \"") + link + "\""), 2);
        GameWorldTest::TearDown();
    }
}

}  // namespace
