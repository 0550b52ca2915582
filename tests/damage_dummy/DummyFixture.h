#pragma once

#include <gtest/gtest.h>

#include <string>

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
#include "platform/vehicle/models/ModelMeshes.h"

// A fresh world per case on the game's assets (its car and dummy prefabs),
// driven in whole frames of one physics step each.
class DummyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
    }

    void SetUp() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::Random::Seed(5);
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::DeleteAll();
        engine::ModelMeshes::RegisterAll();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
    }

    // Loads a scene of the test data (data/scenes/NAME.json) as the only scene of the build.
    static bool Load(const std::string& name) {
        engine::SceneManager::Get().SetBuildList({{name, std::string(CRASHTEST_TEST_DATA) + "/scenes/" + name + ".json"}});
        return engine::SceneManager::Get().LoadScene(name);
    }

    static void Simulate(float seconds) {
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    }

    static engine::Object* Find(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o;
    }

    static int LogCount(const std::string& line) {
        int n = 0;
        for (const std::string& l : engine::Log::Captured()) n += l == line ? 1 : 0;
        return n;
    }
};
