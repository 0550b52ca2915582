#pragma once

#include <string>

#include "tests/support/GameWorldTest.h"

// A fresh world per case on the game's assets (its car and dummy prefabs and
// its settings, whose layer pairs keep a thrown dummy off the car that threw
// it), driven in whole frames of one physics step each.
class DummyTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        ASSERT_TRUE(engine::Settings::Load(engine::AppPaths::Asset("settings.json")));
        engine::Random::Seed(5);
    }

    // Loads a scene of the test data (data/scenes/NAME.json) as the only scene of the build.
    static bool Load(const std::string& name) {
        return LoadFile(name, std::string(CRASHTEST_TEST_DATA) + "/scenes/" + name + ".json");
    }
};
