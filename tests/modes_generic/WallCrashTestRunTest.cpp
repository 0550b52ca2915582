// The wall crash test played as a player plays it, headless on the game's own
// scene through the automation script: briefing, start, full throttle through
// the speed trap into the wall, the dummy's flight, the end panel.
#include <algorithm>
#include <string>
#include <utility>

#include "round/CrashTestGameController.h"
#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// Runs the real program twice with an automation script and judges the run from outside, by its
// exit code and printed output. SetUp points the runner at the game's assets, then each test
// passes Run a script together with the scene and car arguments. The first test reads the dumps
// back through ScriptDump and ScriptPref and derives the expected panel lines from the numbers
// found there. The second puts its expectations into the script, so the exit code alone decides
// it.
class WallCrashTestRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

TEST_F(WallCrashTestRunTest, AFullThrottleRunIsRatedByTheSpeedAtTheTrapAndStoresItsWholeKmh) {
    // The script waits 3.4 seconds because the car is held for 3.3 seconds after the start button.
    // Both dumps come last, once the end panel is up, so they hold the finished figures.
    const auto r = Run(R"(expect inactive /Canvas/EndPanel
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
expect inactive /Canvas/EndPanel
until active /Canvas/EndPanel 60
dump ui
dump prefs
)",
                       "--scene WallCrashTest --car sports");
    const std::string& out = r.out;
    ASSERT_EQ(r.exitCode, 0) << out;
    // Stored as a whole number: "CrashTestWallMaxSpeed<TAB>int<TAB>211".
    const char* key = CrashTestGameController::kBestKey;
    // The type is checked before ScriptPref parses the number, so a best stored as a float fails
    // here with the whole output.
    ASSERT_EQ(ScriptDump(out, key)[key].substr(0, 4), "int\t") << out;
    const int best = static_cast<int>(ScriptPref(out, key));
    ASSERT_GT(best, 150) << "the sports car should be fast at the wall";
    auto ui = ScriptDump(out, "/Canvas/EndPanel/");
    // The panel shows the speed rounded, the best keeps it truncated: one apart at most.
    const std::string crashSpeed = ui["/Canvas/EndPanel/Panel/CrashSpeed"];
    ASSERT_EQ(crashSpeed.rfind("Crash speed: ", 0), 0u) << crashSpeed;
    // "Crash speed: " has 13 characters, so parsing begins at the first digit and stops at "km/h".
    // The next check rebuilds the whole line, which catches stray text or decimals that the parse
    // would skip.
    const int shown = std::stoi(crashSpeed.substr(13));
    EXPECT_EQ(crashSpeed, "Crash speed: " + std::to_string(shown) + "km/h");
    EXPECT_TRUE(shown == best || shown == best + 1) << shown << " against " << best;
    const char* verdicts[] = {"not successfull", "poor", "good", "excellent"};
    // Whole division picks the verdict: 211 / 70 is 3, "excellent". From 280 up the quotient
    // passes the last entry, so it is held at 3.
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Verdict"], verdicts[std::min(shown / 70, 3)]);
    // The dump writes a line break as a backslash and an n, hence the doubled backslash here.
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

TEST_F(WallCrashTestRunTest, ASlowerRunKeepsTheStoredBestAndRestartBriefsAgain) {
    // The scene is loaded again after the pref is set, so that the briefing reads 250. After the
    // restart the speed line must be back to its bare label, with no figure left from the finished
    // run.
    const auto r = Run(R"(set pref CrashTestWallMaxSpeed int 250
load WallCrashTest
frames 1
until active /Canvas/Briefing 5
expect text /Canvas/Briefing/Panel/Record "250/200 km/h"
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
until active /Canvas/EndPanel 60
expect pref CrashTestWallMaxSpeed == 250
until text "best: 250/200km/h" 1
click /Canvas/EndPanel/Panel/Restart
until inactive /Canvas/EndPanel 10
until active /Canvas/Briefing 10
frames 1
expect text /Canvas/Briefing/Panel/Record "250/200 km/h"
expect text /Canvas/EndPanel/Panel/CrashSpeed "Crash speed: "
)",
                       "--scene WallCrashTest --car hatchback");
    ASSERT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
