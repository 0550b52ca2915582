#include "platform/services/RemoteSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "tests/net/FrameUntil.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/SilentListener.h"

namespace engine {
namespace {

const char* kDefaultImage = "https://img.example/default.png";

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Set("/remoteSettings", nlohmann::json::object());
        server.routes().Get("/remote.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(document, "application/json");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { World::Get().Reset(); }

    // Fetches from url and runs frames until the download has ended.
    void FetchFrom(const std::string& url) {
        Settings::Set("/remoteSettings/url", url);
        RemoteSettings::FetchAtStart();
        ASSERT_TRUE(FrameUntil([] { return HttpClient::Get().pendingCount() == 0; }));
        // The settings take the finished download in at the start of the next frame.
        World::Get().Frame(1.0f / 60.0f);
    }

    std::string document = R"({"imgUrl": "https://img.example/remote.png", "ShowAds": false})";
    LoopbackServer server;
};

TEST_F(RemoteSettingsTest, DefaultsUntilTheDocumentArrivesThenItsValues) {
    Settings::Set("/remoteSettings/url", server.Url("/remote.json"));
    RemoteSettings::FetchAtStart();
    EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), kDefaultImage);
    EXPECT_TRUE(RemoteSettings::GetBool("ShowAds", true));

    ASSERT_TRUE(FrameUntil([] { return RemoteSettings::Get().arrived(); }));
    EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), "https://img.example/remote.png");
    EXPECT_FALSE(RemoteSettings::GetBool("ShowAds", true));
    // Keys the document does not have keep their defaults.
    EXPECT_EQ(RemoteSettings::GetString("appLink", "default link"), "default link");
    EXPECT_TRUE(RemoteSettings::GetBool("Missing", true));
    EXPECT_TRUE(Log::Contains("[RemoteSettings] 2 values from " + server.Url("/remote.json")));
}

TEST_F(RemoteSettingsTest, UnusableDocumentsKeepEveryDefault) {
    SilentListener silent;
    Settings::Set("/net/timeoutSeconds", 1);
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(SilentListener::UnusedPort()) + "/remote.json";
    struct Case {
        const char* what;
        std::string body;
        std::string url;  // "" for the test server's document
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not JSON", "<html>504 Gateway Timeout</html>", "", "is not JSON"},
        {"truncated JSON", R"({"imgUrl": "https://img.exa)", "", "is not JSON"},
        {"empty body", "", "", "is not JSON"},
        {"number out of range", R"({"ShowAds": 1e309})", "", "number overflow parsing '1e309'"},
        {"array instead of object", R"(["imgUrl", false])", "", "is a JSON array, not an object of keys"},
        {"bare string", R"("ShowAds")", "", "is a JSON string, not an object of keys"},
        {"nested one past the limit", R"({"ShowAds": false, "deep": )" + std::string(256, '[') + std::string(256, ']') + "}",
         "", "is nested deeper than 256 levels of objects and arrays"},
        {"unreachable address", "", unreachable, "failed: no connection"},
        {"server that never answers", "", silent.Url("/remote.json"), "failed: no complete answer within 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        Log::Clear();
        document = c.body;
        FetchFrom(c.url.empty() ? server.Url("/remote.json") : c.url);
        EXPECT_FALSE(RemoteSettings::Get().arrived());
        EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), kDefaultImage);
        EXPECT_TRUE(RemoteSettings::GetBool("ShowAds", true));
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find(c.logged), std::string::npos) << Log::Captured()[0];
    }
}

TEST_F(RemoteSettingsTest, OnlyObjectsAndArraysCountTowardsTheDepthLimit) {
    const std::string quoted = R"(\"[[[[\\)";  // an escaped quote and backslash among brackets
    struct Case {
        const char* what;
        std::string deep;  // the value of "deep", beside "ShowAds": false
    };
    const std::vector<Case> cases = {
        {"nested right up to the limit", std::string(255, '[') + std::string(255, ']')},
        {"objects and arrays mixed up to the limit",
         [] {
             std::string v;
             for (int i = 0; i < 255; ++i) v += i % 2 ? "[" : R"({"k": )";
             v += "0";
             for (int i = 254; i >= 0; --i) v += i % 2 ? "]" : "}";
             return v;
         }()},
        {"brackets inside a string", "\"" + std::string(300, '[') + std::string(300, '{') + "\""},
        {"escaped quotes inside a string", "[\"" + quoted + std::string(300, '[') + "\"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        document = R"({"ShowAds": false, "deep": )" + c.deep + "}";
        FetchFrom(server.Url("/remote.json"));
        EXPECT_TRUE(RemoteSettings::Get().arrived());
        EXPECT_FALSE(RemoteSettings::GetBool("ShowAds", true));
    }
}

TEST_F(RemoteSettingsTest, NoAddressKeepsEveryDefault) {
    RemoteSettings::FetchAtStart();
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), kDefaultImage);
    EXPECT_FALSE(RemoteSettings::GetBool("ShowAds", false));
    EXPECT_EQ(World::Get().GetSystem<HttpClient>(), nullptr);
    EXPECT_TRUE(Log::Contains("no address at /remoteSettings/url"));
}

TEST_F(RemoteSettingsTest, ADocumentNearTheSizeLimitIsParsedOffTheFrameAndRead) {
    // 7 MiB of keys under the 8 MiB limit, the settings the game reads among them.
    document = R"({"ShowAds": false, "imgUrl": "https://img.example/remote.png")";
    for (int i = 0; document.size() < 7 * 1024 * 1024; ++i) {
        document += ",\"campaign" + std::to_string(i) + R"(": {"title": "a campaign of the season", "weights": [1, 2, 3]})";
    }
    document += "}";
    FetchFrom(server.Url("/remote.json"));
    ASSERT_TRUE(RemoteSettings::Get().arrived());
    EXPECT_FALSE(RemoteSettings::GetBool("ShowAds", true));
    EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), "https://img.example/remote.png");
}

TEST_F(RemoteSettingsTest, ValueOfTheWrongTypeReadsAsItsDefaultAndIsLoggedOnce) {
    document = R"({"ShowAds": "false", "imgUrl": 42, "appLink": null, "FeatureAppLink": {"deep": [1]},
                   "long": "0123456789012345678901234567890123456789012345678901234567890123456789",
                   "FeatureImgLink": "https://img.example/f.png"})";
    FetchFrom(server.Url("/remote.json"));
    ASSERT_TRUE(RemoteSettings::Get().arrived());
    Log::Clear();
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        EXPECT_TRUE(RemoteSettings::GetBool("ShowAds", true));
        EXPECT_EQ(RemoteSettings::GetString("imgUrl", kDefaultImage), kDefaultImage);
        EXPECT_EQ(RemoteSettings::GetString("appLink", "store"), "store");
        EXPECT_EQ(RemoteSettings::GetString("FeatureAppLink", "featured"), "featured");
        // A good value beside bad ones is still read.
        EXPECT_EQ(RemoteSettings::GetString("FeatureImgLink", kDefaultImage), "https://img.example/f.png");
        // A string value asked for as a boolean is wrong the other way round too.
        EXPECT_FALSE(RemoteSettings::GetBool("FeatureImgLink", false));
        EXPECT_TRUE(RemoteSettings::GetBool("long", true));
    }
    const std::vector<std::string> expected = {
        R"([RemoteSettings] "ShowAds" is "false" (a string), not a boolean; it reads as its default)",
        R"([RemoteSettings] "imgUrl" is 42 (a number), not a string; it reads as its default)",
        R"([RemoteSettings] "appLink" is null, not a string; it reads as its default)",
        R"([RemoteSettings] "FeatureAppLink" is an object, not a string; it reads as its default)",
        R"([RemoteSettings] "FeatureImgLink" is "https://img.example/f.png" (a string), not a boolean; it reads as its default)",
        R"([RemoteSettings] "long" is "01234567890123456789012345678901234567890123456789012345... (a string), not a boolean; it reads as its default)",
    };
    EXPECT_EQ(Log::Captured(), expected);
}

}  // namespace
}  // namespace engine
