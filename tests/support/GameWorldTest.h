#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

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
#include "tests/support/TestReset.h"

// A fresh world per case (see TestReset) on the game's own assets: its car,
// dummy and prop prefabs and its scenes. Cases run it in whole frames: of
// 1/60 s of real time (Frames, Seconds) or of one physics step (Simulate).
class GameWorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
    }
    // Tables re-run SetUp for each row, so it starts the row afresh.
    void SetUp() override {
        TestReset::StartFresh();
        engine::ModelMeshes::RegisterAll();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    // Loads a scene file as the only scene of the build, under that name.
    static bool LoadFile(const std::string& name, const std::string& path) {
        engine::SceneManager::Get().SetBuildList({{name, path}});
        return engine::SceneManager::Get().LoadScene(name);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
    }
    static void Seconds(float realSeconds) { Frames(static_cast<int>(realSeconds / kFrame + 0.5f)); }
    static void Simulate(float seconds) {
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    }

    // Presses a button as a player would; fails the case when it cannot be pressed.
    static void Click(const std::string& path) { EXPECT_EQ(engine::UIAutomation::Click(path), "") << path; }

    static engine::Object* Find(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o;
    }

    // How many log lines read exactly line.
    static long Lines(std::string_view line) {
        const auto& lines = engine::Log::Captured();
        return std::count(lines.begin(), lines.end(), line);
    }
};
