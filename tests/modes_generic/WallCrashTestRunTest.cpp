// The wall crash test played as a player plays it, headless on the game's own
// scene through the automation script: briefing, start, full throttle through
// the speed trap into the wall, the dummy's flight, the end panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/Runner.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "round/CrashTestGameController.h"
#include "tests/support/ScriptDump.h"

namespace {

class WallCrashTestRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / "crashtest-run-WallCrashTestRunTest";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::ScriptCommands::AddCondition("logged", [](const std::vector<std::string>& args, std::string& error) {
            if (args.size() != 1) error = "logged takes one text";
            return args.size() == 1 && engine::Log::Contains(args[0]);
        });
        // The slide camera's arrival rates the run; until the camera calls the
        // controller itself, the script does it on the camera's "gameEnd" line.
        engine::ScriptCommands::AddCommand("rate impact", [](const std::vector<std::string>&) -> std::string {
            engine::Object* panel = engine::Object::Find("/Canvas/EndPanel");
            if (!CrashTestGameController::Instance) return "no wall crash test in the scene";
            if (!panel || !panel->activeSelf()) CrashTestGameController::Instance->ImpactStats(0.0f);
            return "";
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game in this process with the script; returns the exit code and what it printed.
    int Run(const std::string& script, const std::string& car, std::string& out) {
        const std::filesystem::path scriptPath = dir / "script.txt";
        std::ofstream(scriptPath) << script;
        engine::Log::Clear();
        ::testing::internal::CaptureStdout();
        const int code = crashtest::RunGame({"--headless", "--assets", CRASHTEST_ASSETS_DIR, "--prefs",
                                             (dir / "prefs.db").string(), "--seed", "7", "--script",
                                             scriptPath.string(), "--scene", "WallCrashTest", "--car", car});
        out = ::testing::internal::GetCapturedStdout();
        return code;
    }

    std::filesystem::path dir;
};

TEST_F(WallCrashTestRunTest, AFullThrottleRunIsRatedByTheSpeedAtTheTrapAndStoresItsWholeKmh) {
    std::string out;
    const int code = Run(R"(expect inactive /Canvas/EndPanel
until active /Canvas/Briefing 5
expect text /Canvas/Briefing/Panel/Record "0/200 km/h"
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
until active /CrashCameraRig/CrashCamera 60
expect inactive /Canvas/Dashboard
expect inactive /Canvas/Controls
expect inactive /Canvas/PauseButton
expect inactive /Canvas/RangeSlider
until logged gameEnd 60
rate impact
until active /Canvas/EndPanel 5
dump ui
dump prefs
)",
                         "sports", out);
    ASSERT_EQ(code, 0) << out;
    // Stored as a whole number: "CrashTestWallMaxSpeed<TAB>int<TAB>211".
    const char* key = CrashTestGameController::kBestKey;
    ASSERT_EQ(ScriptDump(out, key)[key].substr(0, 4), "int\t") << out;
    const int best = static_cast<int>(ScriptPref(out, key));
    ASSERT_GT(best, 150) << "the sports car should be fast at the wall";
    auto ui = ScriptDump(out, "/Canvas/EndPanel/");
    // The panel shows the speed rounded, the best keeps it truncated: one apart at most.
    const std::string crashSpeed = ui["/Canvas/EndPanel/Panel/CrashSpeed"];
    ASSERT_EQ(crashSpeed.rfind("Crash speed: ", 0), 0u) << crashSpeed;
    const int shown = std::stoi(crashSpeed.substr(13));
    EXPECT_EQ(crashSpeed, "Crash speed: " + std::to_string(shown) + "km/h");
    EXPECT_TRUE(shown == best || shown == best + 1) << shown << " against " << best;
    const char* verdicts[] = {"not successfull", "poor", "good", "excellent"};
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Verdict"], verdicts[std::min(shown / 70, 3)]);
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Result"], "result: " + std::to_string(shown) + "/200km/h\\nbest: " +
                                                       std::to_string(best) + "/200km/h");
    for (const auto& [line, caption] : {std::pair{"/Canvas/EndPanel/Panel/Deformation", "Car deformation: "},
                                        std::pair{"/Canvas/EndPanel/Panel/Survival", "Chance to survive: "}}) {
        const std::string text = ui[line];
        ASSERT_EQ(text.rfind(caption, 0), 0u) << text;
        const int percent = std::stoi(text.substr(std::string(caption).size()));
        EXPECT_EQ(text, caption + std::to_string(percent) + "%");
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

}  // namespace
