#pragma once

#include "platform/audio/Audio.h"
#include "tests/vehicle/VehicleFixture.h"

// The vehicle tests' world on the game's own car prefabs, with the damage
// the game wires into them, and the record of sounds played cleared per case.
class HealthTest : public VehicleTest {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
    }

    void SetUp() override {
        VehicleTest::SetUp();
        engine::Audio::ClearPlayed();
    }
};
