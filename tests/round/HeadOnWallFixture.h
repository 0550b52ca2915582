#pragma once

#include <string>
#include <vector>

#include "tests/support/GameWorldTest.h"

// The game's own head-on wall scene (or a scene of the data folder), run
// headless in frames of 1/60 s of real time.
class RoundTest : public GameWorldTest {
protected:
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
        if (!LoadFile("data", std::string(CRASHTEST_TEST_DATA) + "/" + file)) return false;
        Frames(1);
        return true;
    }
};
