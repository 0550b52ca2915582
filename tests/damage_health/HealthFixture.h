#pragma once

#include "platform/audio/Audio.h"
#include "tests/vehicle/VehicleFixture.h"

// The vehicle tests' world (the game's own car prefabs, with the damage the
// game wires into them) and the record of sounds played cleared per case.
class HealthTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::Audio::ClearPlayed();
    }
};
