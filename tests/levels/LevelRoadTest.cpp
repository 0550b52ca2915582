// The way a player takes through the driving levels, on the real scenes: the
// customisation garage's drive out, DRIVING LEVELS, level 1 from the grid,
// the level driven to its finish, GARAGE on the popup, and the grid again
// with level 2 opened by the pass.
#include "tests/support/ProgramRunTest.h"

namespace {

class LevelRoadTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // From the garage's start to the open level grid.
    static std::string ToTheGrid() {
        return std::string(kDriveOutToTheModeChoice) + R"(click /Canvas/ChooseMode/DrivingLevels
frames 2
release brake
expect active /Canvas/LevelGrid
)";
    }
};

TEST_F(LevelRoadTest, APassedLevelOpensTheNextInTheGridBackInTheGarage) {
    const auto r = Run(std::string(R"(set pref carName string sedan
ads offline
load "angar 1"
)") + ToTheGrid() + R"(expect active /Canvas/LevelGrid/Levels/Level1/Content
expect inactive /Canvas/LevelGrid/Levels/Level2/Content
click /Canvas/LevelGrid/Levels/Level1
until scene 1 30
frames 2
expect active /Canvas/StartPanel
click /Canvas/StartPanel/Panel/StartButton
drive along /Route
until active /Canvas/GameOverPopup 150
expect active /Canvas/GameOverPopup/Panel/Passed
click /Canvas/GameOverPopup/Panel/Garage
until scene "angar 1" 30
)" + ToTheGrid() + R"(expect active /Canvas/LevelGrid/Levels/Level2/Content
expect inactive /Canvas/LevelGrid/Levels/Level3/Content
expect active /Canvas/LevelGrid/Levels/Level1/Frame
expect pref IsLevelPassed1 == 1
expect pref LevelPassedCount == 1
expect pref LastLoadedLevelID == 1
)",
                       "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
