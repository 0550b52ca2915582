// The level grid in the real customisation garage "angar 1": DRIVING LEVELS
// of the mode choice opens it, a level not yet built leaves the player in it,
// and its Back (the garage's own is hidden meanwhile) returns to the mode choice.
#include "tests/support/ProgramRunTest.h"

namespace {

class GarageLevelGridRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGameAssetsWithBuild(R"(["start", "ManekenChoose", "angar 1", "garage 1"])");
    }
};

TEST_F(GarageLevelGridRunTest, DrivingLevelsOpensTheGridAndBackReturnsToTheModeChoice) {
    const auto r = Run(R"(set pref carName string sedan
set pref LevelPassedCount int 1
load "angar 1"
)" + std::string(kDriveOutToTheModeChoice) + R"(expect inactive /Canvas/LevelGrid
click /Canvas/ChooseMode/DrivingLevels
expect inactive /Canvas/ChooseMode
frames 2
expect active /Canvas/LevelGrid
expect inactive /Canvas/Back
expect text /Canvas/LevelGrid/Levels/Level2/Content/NumberBack/Number "02"
expect inactive /Canvas/LevelGrid/Levels/Level3/Content
click /Canvas/LevelGrid/Levels/Level2
wait 3
expect scene "angar 1"
frames 2
expect active /Canvas/LevelGrid
expect inactive /Canvas/Back
expect pref LastLoadedLevelID == 2
click /Canvas/LevelGrid/Back
frames 2
expect inactive /Canvas/LevelGrid
expect active /Canvas/ChooseMode
expect active /Canvas/Back
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
