/*
 * Tests moving between scenes through SceneLoader, from the request to the loader being idle
 * again. Each test gets three small scene files and a build list naming them, loads one scene
 * directly, lets its loader start, then makes a request and runs frames. A request takes effect at
 * once: the loader turns busy and the canvases hide. The scene change itself, or the clean-up
 * after a failed load, follows during later frames. Each scene brings its own loader, so the one
 * reached through the static Instance changes along with the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIImage.h"
#include "state/SceneLoader.h"

namespace {

using engine::Object;
using engine::SceneManager;
using engine::World;

// Three scenes, each with a loader, a canvas and a loading panel with its bar.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("crashtest-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        std::vector<std::pair<std::string, std::string>> list;
        // The order gives the build indices the tests rely on: start is 0, menu is 1 and garage is
        // 2.
        for (const char* name : {"start", "menu", "garage"}) {
            const auto file = dir / (std::string(name) + ".json");
            // Each canvas also holds an object named after its scene, giving paths such as
            // /Canvas/garage. The temporary stream closes at the end of the statement, so the file
            // is complete before any scene is loaded.
            std::ofstream(file) << R"({"objects": [
                {"name": "Loader", "components": [{"type": "SceneLoader", "LoadPanel": "/Canvas/LoadPanel",
                                                   "loadImg": "/Canvas/LoadPanel/Bar"}]},
                {"name": "Canvas", "tag": "canvas", "children": [
                    {"name": "LoadPanel", "children": [{"name": "Bar", "components": [{"type": "UIImage"}]}]},
                    {"name": ")" << name << R"("}
                ]}
            ]})";
            list.emplace_back(name, file.string());
        }
        SceneManager::Get().SetBuildList(list);
    }
    void TearDown() override {
        World::Get().Reset();
        std::filesystem::remove_all(dir);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    // Looks the instance up anew on each call, since a scene change puts another loader there. It
    // needs a loaded scene; there is no check for null.
    static SceneLoader& Loader() { return *SceneLoader::Instance; }
    static float Bar() { return Loader().loadImg->fillAmount; }

    std::filesystem::path dir;
};

TEST_F(SceneLoaderTest, StartSceneKeepsItsLoaderAndLoadsBuildIndexOne) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("start"));
    // Taken before any frame runs, while this is still the start scene's loader. No load is
    // requested here: that loader moves on to the next scene by itself.
    engine::Ref<SceneLoader> first = SceneLoader::Instance;
    Frames(10);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "menu");
    EXPECT_TRUE(first) << "the start scene's loader survives the scene change";
    EXPECT_FALSE(first->Busy);
    EXPECT_NE(SceneLoader::Instance.get(), first.get()) << "the new scene's loader is the one callers reach";
    EXPECT_FALSE(Loader().Busy);
    EXPECT_FALSE(Object::Find("/Canvas/LoadPanel")->activeSelf());
}

TEST_F(SceneLoaderTest, TwoQuickRequestsStartOneLoad) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("menu"));
    // Gives the scene's loader time to start before a request is made.
    Frames(2);
    Loader().LoadLevelByName("garage");
    Loader().LoadLevelByName("start");  // dropped: a load is under way
    EXPECT_TRUE(Loader().Busy);
    EXPECT_FALSE(Object::Find("/Canvas")->activeSelf()) << "every canvas hides at once";
    Frames(10);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "garage");
}

TEST_F(SceneLoaderTest, LoadWhilePausedStillRuns) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("menu"));
    Frames(2);
    engine::Time::SetTimeScale(0.0f);
    Loader().LoadLevelByID(2);
    // Checked before any frame runs: the request itself ends the pause.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(10);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "garage");
}

TEST_F(SceneLoaderTest, NoNameReloadsTheActiveScene) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("garage"));
    Frames(2);
    Object* before = Object::Find("/Canvas/garage");
    // The reloaded scene has an object at the same path, so looking it up cannot tell old from
    // new. The reference turns false once the object it was taken from is destroyed.
    engine::Ref<Object> old(before);
    Loader().LoadLevelByName("");
    Frames(10);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "garage");
    EXPECT_FALSE(old) << "a fresh copy of the scene replaced the old one";
    EXPECT_NE(Object::Find("/Canvas/garage"), nullptr);
}

TEST_F(SceneLoaderTest, NextSceneFromTheLastFailsAndLeavesTheLoaderIdle) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("garage"));
    Frames(2);
    // Garage has index 2, the last one, so there is no index 3 to load.
    Loader().LoadNextScene();
    Frames(3);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "garage");
    EXPECT_FALSE(Loader().Busy);
    EXPECT_FALSE(Object::Find("/Canvas/LoadPanel")->activeSelf());
    // A loader still marked busy would drop this request; reaching menu (2 - 1 = 1) shows that the
    // failure released it.
    Loader().LoadPreviousScene();
    Frames(10);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "menu");
}

TEST_F(SceneLoaderTest, ASceneThatIsNotInTheBuildGivesTheInterfaceBack) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("garage"));
    Frames(2);
    Loader().LoadLevelByName("no such scene");
    EXPECT_FALSE(Object::Find("/Canvas")->activeSelf()) << "every canvas hides at once";
    // The canvas is hidden as soon as the request is made and returns only once the failure is
    // handled in these frames.
    Frames(3);
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "garage");
    EXPECT_TRUE(Object::Find("/Canvas")->activeSelf()) << "the player is not left without an interface";
    EXPECT_FALSE(Loader().Busy);
    EXPECT_FALSE(Object::Find("/Canvas/LoadPanel")->activeSelf());
}

TEST_F(SceneLoaderTest, BarNeverDecreasesAndEndsFull) {
    // A start scene whose panel hangs under the loader, so that it survives with it.
    const auto file = dir / "start.json";
    // Replaces the file written by SetUp at the same path, so the build list still finds it.
    std::ofstream(file) << R"({"objects": [
        {"name": "Loader", "components": [{"type": "SceneLoader", "LoadPanel": "/Loader/LoadPanel",
                                           "loadImg": "/Loader/LoadPanel/Bar"}],
         "children": [{"name": "LoadPanel", "children": [{"name": "Bar", "components": [{"type": "UIImage"}]}]}]}
    ]})";
    ASSERT_TRUE(SceneManager::Get().LoadScene("start"));
    // Holds the bar itself, because after the change Loader() returns the menu's loader, which has
    // another bar.
    engine::Ref<engine::UIImage> bar = Loader().loadImg;
    ASSERT_TRUE(bar);
    Frames(1);  // the loader starts: the bar empties and the load begins
    float last = bar->fillAmount;
    EXPECT_LT(last, 0.1f);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // The comparison runs on through the scene change, so a bar that was emptied again on
        // arrival would fail here.
        EXPECT_GE(bar->fillAmount, last);
        last = bar->fillAmount;
    }
    EXPECT_EQ(SceneManager::Get().activeSceneName(), "menu");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << "the bar jumps to full when the scene may activate";
}

TEST_F(SceneLoaderTest, FailedLoadStopsTheProgressBar) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("menu"));
    Frames(2);
    // A request for a scene outside the build: the load fails at once and the
    // creeping sequence stops with it.
    Loader().LoadLevelByName("nowhere");
    Frames(5);
    EXPECT_FALSE(Loader().Busy);
    const float after = Bar();
    // 120 frames are two seconds, enough for a sequence still running to move the bar away from
    // the value just taken.
    Frames(120);
    EXPECT_FLOAT_EQ(Bar(), after) << "the progress sequence ended with the load";
}

}  // namespace
