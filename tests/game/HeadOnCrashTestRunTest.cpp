// The head-on wall test played as a player plays it, headless on the game's
// own scene: briefing, start, full throttle into the wall, the end panel.
#include <cmath>
#include <string>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

class HeadOnCrashTestRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // Waits for the briefing, starts, then holds throttle and nitro until the Dashboard goes away,
    // which marks the end of the run. The dumps come last so that they show the finished EndPanel
    // and the stored speed.
    static constexpr const char* kRun = R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
until inactive /Canvas/Dashboard 60
until active /Canvas/EndPanel 10
dump ui
dump prefs
)";
};

TEST_F(HeadOnCrashTestRunTest, AFullThrottleRunIsRatedByTheSpeedItStored) {
    const auto r = Run(std::string(R"(expect inactive /Canvas/EndPanel
until active /Canvas/Briefing 5
expect text /Canvas/Briefing/Panel/Record "0/210 km/h"
)") + kRun,
                       "--scene HeadOnCrashTest --car sports");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const float best = ScriptPref(r.out, "HeadOnCrashSpeed");
    // The panel shows whole km/h with the fraction cut off, as 299.5 is shown as 299 in the test
    // below.
    const int s = static_cast<int>(best);
    ASSERT_GT(s, 150) << "the sports car should be fast at the wall";
    auto ui = ScriptDump(r.out, "/Canvas/EndPanel/");
    // One star for each full 70 km/h: 150 gives 2 and 210 gives 3. From 280 on the division would
    // give 4, past the end of verdicts, so it is held at 3.
    const int stars = s < 280 ? s / 70 : 3;
    const char* verdicts[] = {"not successfull", "poor", "good", "excellent"};
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Verdict"], verdicts[stars]);
    // Result and best are equal because the record stood at 0 before this run. The dump writes a
    // line break as a backslash and an n, hence the doubled backslash.
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Result"],
              "result: " + std::to_string(s) + "/210km/h\\nbest: " + std::to_string(s) + "/210km/h");
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/CrashSpeed"], "Crash speed: " + std::to_string(s) + "km/h");
    for (const char* line : {"/Canvas/EndPanel/Panel/Deformation", "/Canvas/EndPanel/Panel/Survival"}) {
        const std::string text = ui[line];
        ASSERT_EQ(text.back(), '%') << text;
        // Skips the label up to ": "; stof then stops at the percent sign.
        const float percent = std::stof(text.substr(text.find(": ") + 2));
        EXPECT_GE(percent, 0.0f);
        EXPECT_LE(percent, 100.0f);
    }
}

// The same test in a build that has no garage to return to.
class HeadOnCrashTestWithoutGarageTest : public HeadOnCrashTestRunTest {
protected:
    void SetUp() override {
        HeadOnCrashTestRunTest::SetUp();
        UseGameAssetsWithBuild(R"(["start", "HeadOnCrashTest"])");
    }
};

TEST_F(HeadOnCrashTestWithoutGarageTest, ASlowerRunKeepsTheBestAMissingGarageKeepsThePanelAndRestartGivesAFreshOne) {
    // The record is set above what the hatchback reaches, and the scene is loaded again so that
    // the briefing shows it. The empty "Crash speed: " at the end tells a fresh panel from the old
    // one.
    const auto r = Run(std::string(R"(set pref HeadOnCrashSpeed float 299.5
load HeadOnCrashTest
until active /Canvas/Briefing 5
expect text /Canvas/Briefing/Panel/Record "299/210 km/h"
)") + kRun + R"(expect pref HeadOnCrashSpeed == 299.5
until text "best: 299/210km/h" 1
click /Canvas/EndPanel/Panel/Garage
wait 1
expect scene HeadOnCrashTest
expect active /Canvas/EndPanel/Panel/Restart
click /Canvas/EndPanel/Panel/Restart
until inactive /Canvas/EndPanel 10
until active /Canvas/Briefing 10
expect text /Canvas/EndPanel/Panel/CrashSpeed "Crash speed: "
expect active /Canvas/Briefing/Panel/StartButton
)",
                       "--scene HeadOnCrashTest --car hatchback");
    // The checks are in the script itself, so the exit code carries the verdict.
    ASSERT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
