#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameAssetsWith.h"

// Runs the real program headless with an automation script, on the assets of
// the test folder's data/assets (or the game's) and a preferences file of its
// own per test.
class ProgramRunTest : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        std::string out;  // stdout and stderr together
    };

    // In the customisation garage: DRIVE, out through the checkpoints to the
    // mode choice, and the car held there by its brake.
    static constexpr const char* kDriveOutToTheModeChoice = R"(wait 1
click /Canvas/BottomBar/Drive
wait 0.3
hold throttle 1
until active /Canvas/ChooseMode 30
release throttle
hold brake 1
)";

    void SetUp() override {
        // The process number keeps apart two checkouts running the same test at once.
        dir = std::filesystem::temp_directory_path() /
              ("crashtest-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Result Run(const std::string& script, const std::string& extraArguments = "") {
        const std::filesystem::path scriptPath = dir / "script.txt";
        std::ofstream(scriptPath) << script;
        return RunProgram("--headless --prefs " + (dir / "prefs.db").string() + " --seed 7 --script " +
                          scriptPath.string() + " " + extraArguments);
    }

    // The program with these arguments on the assets in assetsDir, its log
    // lines on the terminal (--verbose) so that a test reads them beside the dumps.
    Result RunProgram(const std::string& arguments) { return RunQuietProgram("--verbose " + arguments); }

    // The program as a player starts it: the log goes to the log file only.
    Result RunQuietProgram(const std::string& arguments) {
        const std::string command = std::string(CRASHTEST_BINARY) + " --assets \"" + assetsDir + "\" " + arguments + " 2>&1";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {-1, "the program could not be started"};
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // The game's prefabs, cars, dummies and settings with a build of the
    // test's own scenes: each entry is a scene's name, in build order, and the
    // file of the test folder's data/scenes that it is.
    void UseGamePiecesWithScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        namespace fs = std::filesystem;
        const fs::path assets = dir / "assets";
        fs::create_directories(assets / "scenes");
        for (const char* shared : {"prefabs", "cars", "dummies", "settings.json"}) {
            fs::create_symlink(fs::path(CRASHTEST_ASSETS_DIR) / shared, assets / shared);
        }
        std::string list;
        for (const auto& [name, file] : scenes) {
            fs::create_symlink(fs::path(CRASHTEST_TEST_DATA) / "scenes" / file, assets / "scenes" / (name + ".json"));
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
        }
        std::ofstream(assets / "build.json") << "{\"scenes\": [" << list << "]}";
        assetsDir = assets.string();
    }

    // The game's own assets with another build list (the JSON array of scene
    // names), for a run that needs the scenes around it in a given order.
    void UseGameAssetsWithBuild(const std::string& scenes) {
        assetsDir = GameAssetsWith(dir, {{"build.json", "{\"scenes\": " + scenes + "}"}});
    }

    std::filesystem::path dir;
    // The test folder's own assets; a test of the real game points it at the game's.
    std::string assetsDir = std::string(CRASHTEST_TEST_DATA) + "/assets";
};
