#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIAutomation.h"
#include "platform/vehicle/models/ModelMeshes.h"

// The round scene of the data folder (the game's car prefabs), run headless
// in frames of 1/60 s of real time; buttons are pressed as a player presses them.
class RoundControlsTest : public ::testing::Test {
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
        engine::ModelMeshes::RegisterAll();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
    }

    // Loads the round with the car chosen under "carName" and runs its first frame.
    static bool Load(const std::string& carName = "sedan") {
        engine::PlayerPrefs::SetString("carName", carName);
        engine::SceneManager::Get().SetBuildList({{"round", std::string(CRASHTEST_TEST_DATA) + "/round.json"}});
        if (!engine::SceneManager::Get().LoadScene("round")) return false;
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

    // How many log lines read exactly line.
    static long Lines(std::string_view line) {
        const auto& lines = engine::Log::Captured();
        return std::count(lines.begin(), lines.end(), line);
    }
};
