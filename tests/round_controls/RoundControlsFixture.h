#pragma once

#include <string>

#include "tests/support/GameWorldTest.h"

// The round scene of the data folder (the game's car prefabs), run headless
// in frames of 1/60 s of real time; buttons are pressed as a player presses them.
class RoundControlsTest : public GameWorldTest {
protected:
    // Loads the round with the car chosen under "carName" and runs its first frame.
    static bool Load(const std::string& carName = "sedan") {
        engine::PlayerPrefs::SetString("carName", carName);
        if (!LoadFile("round", std::string(CRASHTEST_TEST_DATA) + "/round.json")) return false;
        Frames(1);
        return true;
    }
};
