#pragma once

#include <memory>
#include <string>

#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tests/net/FrameUntil.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/GameWorldTest.h"

// The level selection prefab on the test scene of data/scenes, loaded under
// the garage's name or as one of the crash tests (the same file stands for
// every scene of the build), with quick ad stand-ins.
class LevelSelectTest : public GameWorldTest {
protected:
    static constexpr float kAdLoad = 0.5f;   // real seconds a video takes to load
    static constexpr float kVideo = 1.0f;    // real seconds a video runs
    static constexpr const char* kPanel = "/Canvas/LevelSelect";

    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Settings::Set("/ads", {{"mode", "ready"},
                                       {"videoGameId", "test-game"},
                                       {"defaultVideoPlacement", "video"},
                                       {"loadSeconds", kAdLoad},
                                       {"interstitialSeconds", kVideo},
                                       {"videoSeconds", kVideo}});
        engine::Settings::Set("/remoteSettings", nlohmann::json::object());
        const std::string scenes = std::string(CRASHTEST_TEST_DATA) + "/scenes/";
        const std::string scene = scenes + "LevelSelect.json";
        std::vector<std::pair<std::string, std::string>> build{{"start", scenes + "start.json"}, {"garage 1", scene}};
        for (const char* test : kTests) build.emplace_back(test, scene);
        engine::SceneManager::Get().SetBuildList(build);
    }

    // The crash tests in the order of the selection.
    static constexpr const char* kTests[] = {"WallCrashTest",       "ManyWallsCrashTest",  "GlassWallCrashTest",
                                             "HeadOnCarCrashTest",  "RampCrashTest",       "SideImpactCrashTest",
                                             "HeadOnCrashTest",     "SideImpact2CarsCrashTest"};

    // Opens the scene with the panel shown, and waits until the videos are ready.
    static void Open(const std::string& scene = "garage 1") {
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene(scene)) << scene;
        Seconds(kAdLoad + 0.1f);
    }

    // Runs frames until the scene is active; false when it is not after seconds.
    static bool LoadedWithin(const std::string& scene, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (engine::SceneManager::Get().activeSceneName() == scene) return true;
            Frames(1);
        }
        return engine::SceneManager::Get().activeSceneName() == scene;
    }

    // The remote settings document says "ShowAds".
    void RemoteShowAds(bool show) {
        server_ = std::make_unique<engine::LoopbackServer>();
        const std::string document = std::string(R"({"ShowAds": )") + (show ? "true" : "false") + "}";
        server_->routes().Get("/remote.json", [document](const httplib::Request&, httplib::Response& res) {
            res.set_content(document, "application/json");
        });
        server_->routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(server_->Start());
        engine::Settings::Set("/remoteSettings/url", server_->Url("/remote.json"));
        engine::RemoteSettings::FetchAtStart();
        ASSERT_TRUE(engine::FrameUntil([] { return engine::RemoteSettings::Get().arrived(); }));
    }

    static std::string TextAt(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "<no text>";
    }
    static glm::vec4 ColorAt(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->color : glm::vec4(-1);
    }
    static std::string SpriteAt(const std::string& path) {
        engine::Object* o = Find(path);
        engine::UIImage* image = o ? o->GetComponent<engine::UIImage>() : nullptr;
        return image && image->sprite ? image->sprite->name() : "<none>";
    }
    static bool Shown(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
    // Full stars on the page, counted from the first.
    static int FullStars() {
        int full = 0;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            full += SpriteAt(std::string(kPanel) + "/Card/ProgressThings/Stars/" + star) == "star_full";
        }
        return full;
    }
    // Videos of that placement put on screen.
    static int Videos(const std::string& placement) {
        int count = 0;
        for (const auto& ad : engine::AdNetwork::Get().shown()) count += ad.kind == "video" && ad.name == placement;
        return count;
    }
    static int AllVideos() {
        int count = 0;
        for (const auto& ad : engine::AdNetwork::Get().shown()) count += ad.kind == "video";
        return count;
    }
    static void ClickPanel(const std::string& relative) { Click(std::string(kPanel) + "/" + relative); }
    // Pages forward to the page (0 is the first).
    static void PageTo(int page) {
        for (int i = 0; i < page; ++i) ClickPanel("Next");
    }

private:
    std::unique_ptr<engine::LoopbackServer> server_;
};
