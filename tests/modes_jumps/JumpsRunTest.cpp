// The ramp, glass-wall and many-walls tests played as a player plays them,
// headless through the automation script on the game's own scenes: briefing,
// start, full throttle, the jump or the walls, and the end panel.
#include <map>
#include <set>
#include <string>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// Plays the ramp, glass-wall and many-walls scenes in the real program and checks what the run
// prints. Each test joins the shared kStart opening to the steps of its own mode, waits for the
// interface changes that mark the jump or the impact, and dumps the state once the end panel is
// up. The dumps are then compared with each other, so the panel has to agree with the stored
// values whatever speed the car reached.
class JumpsRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
    // The text ends in a line break, so the script appended to it starts on a line of its own.
    // Throttle and nitro stay held for the rest of the run.
    static constexpr const char* kStart = R"(until active /Canvas/Briefing 5
expect inactive /Canvas/EndPanel
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
)";
};

TEST_F(JumpsRunTest, RampRunJumpsTheRampAndRatesTheSpeedAtTheWall) {
    // The hidden dashboard marks the impact. The panel must still be absent 6.8 seconds later and
    // appear within the next one, which pins the delay to between 6.8 and 7.8 seconds.
    const auto r = Run(std::string(kStart) + R"(until inactive /Canvas/Dashboard 60
dump objects /Cars/sedan/Trim
expect active /CrashCameraRig/CrashCamera
expect inactive /DriveCamera
wait 6.8
expect inactive /Canvas/EndPanel
until active /Canvas/EndPanel 1
dump ui
dump prefs
)",
                       "--scene RampCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string mirror = ScriptDump(r.out, "/Cars/sedan/Trim/MirrorLeft")["/Cars/sedan/Trim/MirrorLeft"];
    // The number after the last space is the final coordinate of the mirror's dumped position. It
    // shows how far the car had come at the impact.
    EXPECT_GT(std::stof(mirror.substr(mirror.rfind(' ') + 1)), 450.0f) << "the car flew over the field: " << mirror;
    const int s = static_cast<int>(ScriptPref(r.out, "RampImpactSpeed"));
    EXPECT_GT(s, 70);
    auto ui = ScriptDump(r.out, "/Canvas/EndPanel/");
    // No best is set before this run, so its own speed becomes the best and both lines carry the
    // same figure.
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Result"],
              "result: " + std::to_string(s) + "/210km/h\\nbest: " + std::to_string(s) + "/210km/h");
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/CrashSpeed"], "Crash speed: " + std::to_string(s) + "km/h");
    EXPECT_EQ(ScriptPref(r.out, "SessionLevelsCompleted"), 1.0f);
}

TEST_F(JumpsRunTest, GlassRunBreaksThePanesMakesTheJumpAndRatesTheJumpSpeed) {
    // A low best of 10 is stored and the scene loaded again, so the later check above 50 shows
    // that the jump replaced it. As in the ramp run, a wait and a one-second limit enclose the
    // moment the panel appears.
    const auto r = Run(std::string(R"(set pref JumpSpeed float 10
load GlassWallCrashTest
)") + kStart + R"(until inactive /Canvas/Dashboard 60
expect active /JumpCameraRig/JumpCamera
expect pref JumpSpeed > 50
wait 12
expect inactive /Canvas/EndPanel
until active /Canvas/EndPanel 1
dump ui
dump prefs
)",
                       "--scene GlassWallCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* pane : {"glass1Destroyed", "glass2Destroyed"}) EXPECT_NE(r.out.find(pane), std::string::npos) << pane;
    const int best = static_cast<int>(ScriptPref(r.out, "JumpSpeed"));
    auto ui = ScriptDump(r.out, "/Canvas/EndPanel/");
    const std::string result = ui["/Canvas/EndPanel/Panel/Result"];
    // The shown result is the last entry of the jump's volume; the best is the fastest.
    EXPECT_NE(result.find("\\nbest: " + std::to_string(best) + "/150km/h"), std::string::npos) << result;
    const std::string speed = ui["/Canvas/EndPanel/Panel/CrashSpeed"];
    // Cuts the digits out of the speed line. In "Crash speed: 97km/h" the colon is at 11 and
    // "km/h" at 15, so 2 characters are taken from 13, giving "97" to compare with "result: 97".
    EXPECT_EQ(result.substr(0, result.find('/')), "result: " + speed.substr(speed.find(": ") + 2, speed.find("km/h") - speed.find(": ") - 2));
}

TEST_F(JumpsRunTest, ManyWallsRunCountsTheBrokenWallsWhenTheEndCameraArrives) {
    const auto r = Run(std::string(kStart) + R"(until active /Canvas/SlowMoButton 40
expect inactive /Canvas/Dashboard
until active /GameEndCam 60
expect inactive /Canvas/SlowMoButton
until active /Canvas/EndPanel 20
dump objects /FractureRoot
dump ui
dump prefs
)",
                       "--scene ManyWallsCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::set<std::string> broken;
    // "/FractureRoot/" is 14 characters long, so the search finds the slash after the child's
    // name. Everything below one child is cut to the same path, and the set keeps that path once,
    // however many pieces the wall broke into.
    for (const auto& [path, value] : ScriptDump(r.out, "/FractureRoot/")) broken.insert(path.substr(0, path.find('/', 14)));
    const int walls = static_cast<int>(broken.size());
    EXPECT_GT(walls, 3) << "a car at full speed breaks several walls";
    EXPECT_EQ(ScriptPref(r.out, "WallsCrashed"), static_cast<float>(walls));
    auto ui = ScriptDump(r.out, "/Canvas/EndPanel/");
    EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Result"],
              "result: " + std::to_string(walls) + "/13walls\\nbest: " + std::to_string(walls) + "/13walls");
    EXPECT_NE(ui["/Canvas/EndPanel/Panel/CrashSpeed"], "Crash speed: ");
}

}  // namespace
