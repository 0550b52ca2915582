// The level selection driven by automation scripts in the real program, on a
// build whose garage and crash tests are all the test scene of data/scenes,
// with the game's own prefabs and settings.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

// Each test hands a script to Run and passes when the program exits with 0, so the expectations
// are the script's own lines and r.out is printed on failure. SetUp first gives the program its
// scene list, in which the garage and the eight crash tests all open LevelSelect.json. Loading a
// crash test therefore shows a selection panel again, which lets a script still read the card
// after the scene has changed.
class LevelSelectScriptTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        std::vector<std::pair<std::string, std::string>> scenes = {{"start", "start.json"}};
        for (const char* scene : {"garage 1", "WallCrashTest", "ManyWallsCrashTest", "GlassWallCrashTest", "HeadOnCarCrashTest",
                                  "RampCrashTest", "SideImpactCrashTest", "HeadOnCrashTest", "SideImpact2CarsCrashTest"}) {
            scenes.emplace_back(scene, "LevelSelect.json");
        }
        UseGamePiecesWithScenes(scenes);
    }
};

// The stored 149.9 is cut to 149, one short of the third star, so it counts as two stars: 2 of 8
// tests times 3. Two NextLevel clicks and one Next reach the fourth test, which needs 5 stars and
// is still locked.
TEST_F(LevelSelectScriptTest, APlayerPagesToALockedTestAndWatchesItsVideoToTheEnd) {
    const auto r = Run(R"(set pref JumpSpeed float 149.9
load "garage 1"
expect text /Canvas/LevelSelect/TotalStars/Count "2/24"
click @NextLevel
click @NextLevel
expect text /Canvas/LevelSelect/Card/ProgressThings/Progress "progress: 149/150 km/h"
expect text /Canvas/LevelSelect/Card/ProgressThings/Rating "good"
click /Canvas/LevelSelect/Next
expect active /Canvas/LevelSelect/Card/Picture/Lock
expect text /Canvas/LevelSelect/Card/Picture/Lock/Needs "2/5"
wait 1.2
click @LoadLevel
until active /AdOverlay 1
expect text "levelopenrewardvideo"
until scene HeadOnCarCrashTest 15
expect text /Canvas/LevelSelect/Card/Name "Head On Car Crash"
expect active /Canvas/LevelSelect/Card/Picture/Lock
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Four clicks lead to the fifth test. Its name is checked last to show that dismissing the message
// leaves the player on that page.
TEST_F(LevelSelectScriptTest, OfflineTheVideoFailsAndTheMessageSaysSo) {
    const auto r = Run(R"(load "garage 1"
wait 1.2
ads offline
click @NextLevel
click @NextLevel
click @NextLevel
click @NextLevel
click @LoadLevel
until active /Canvas/LevelSelect/AdBlockPanel/NoInternet 1
expect inactive /Canvas/LevelSelect/AdBlockPanel/Content
click /Canvas/LevelSelect/AdBlockPanel/NoInternet/Ok
expect inactive /Canvas/LevelSelect/AdBlockPanel
expect text /Canvas/LevelSelect/Card/Name "Ramp Crash"
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
