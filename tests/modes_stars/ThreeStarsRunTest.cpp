// Every crash test can be completed: a car of the garage driven flat out with
// nitro from the end of the countdown saves a best result worth all three
// stars of the level selection, headless on the game's own scenes.
#include <ostream>
#include <string>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

struct StarRun {
    const char* scene;
    const char* car;    // a car that gets there
    const char* key;    // the best result the test saves
    float threeStars;   // the rules' three-star mark
    float margin;       // how far past it the car gets, so that a player's less than perfect run still makes it
};

void PrintTo(const StarRun& run, std::ostream* os) { *os << run.scene << " with the " << run.car; }

class ThreeStarsRunTest : public ProgramRunTest, public ::testing::WithParamInterface<StarRun> {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

TEST_P(ThreeStarsRunTest, FlatOutWithNitroSavesABestWorthThreeStars) {
    const StarRun& run = GetParam();
    const auto r = Run(R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
until active /Canvas/EndPanel 90
dump prefs
)",
                       std::string("--scene ") + run.scene + " --car " + run.car);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_GE(ScriptPref(r.out, run.key), run.threeStars + run.margin);
}

INSTANTIATE_TEST_SUITE_P(
    CrashTests, ThreeStarsRunTest,
    ::testing::Values(
        StarRun{"WallCrashTest", "sports", "CrashTestWallMaxSpeed", 198, 10},
        StarRun{"ManyWallsCrashTest", "sports", "WallsCrashed", 12, 0},     // all thirteen walls
        StarRun{"GlassWallCrashTest", "hidden", "JumpSpeed", 150, 5},       // the panes take what they take; the jump spans the road
        StarRun{"HeadOnCarCrashTest", "sports", "HeadOnCarCrashSpeed", 150, 20},
        StarRun{"RampCrashTest", "sports", "RampImpactSpeed", 210, 15},    // landing on the slope down from the table
        StarRun{"SideImpactCrashTest", "sports", "SideImpactSpeed", 210, 5},
        StarRun{"HeadOnCrashTest", "sports", "HeadOnCrashSpeed", 210, 5},
        StarRun{"SideImpact2CarsCrashTest", "sports", "SideImpact2CarsCrashSpeed", 210, 5}),
    [](const ::testing::TestParamInfo<StarRun>& info) { return std::string(info.param.scene); });

}  // namespace
