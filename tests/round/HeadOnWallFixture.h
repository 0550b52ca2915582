#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"

// The game's own head-on wall scene (or a scene of the data folder), run
// headless in frames of 1/60 s of real time.
class RoundTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
    }
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(7);
        engine::ModelMeshes::RegisterAll();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    // Loads the head-on wall test with the car saved under "carName".
    static bool LoadHeadOnWall(const std::string& carName = "sedan") {
        engine::PlayerPrefs::SetString("carName", carName);
        std::vector<std::string> errors;
        if (!engine::SceneManager::Get().LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) return false;
        if (!engine::SceneManager::Get().LoadScene("HeadOnCrashTest")) return false;
        Frames(1);
        return true;
    }
    // Loads a scene file of the data folder.
    static bool LoadData(const std::string& file) {
        engine::SceneManager::Get().SetBuildList({{"data", std::string(CRASHTEST_TEST_DATA) + "/" + file}});
        if (!engine::SceneManager::Get().LoadScene("data")) return false;
        Frames(1);
        return true;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
    }
    static void Seconds(float realSeconds) { Frames(static_cast<int>(realSeconds / kFrame + 0.5f)); }
    static void Click(const std::string& path) { EXPECT_EQ(engine::UIAutomation::Click(path), "") << path; }
    static engine::Object* Find(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
};
