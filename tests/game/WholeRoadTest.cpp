// The whole road of a new player, headless on the real game, with no flags:
// the menu, the walk-around garage, the customisation garage, the drive out,
// the mode choice, the level selection, a crash test and back by its end
// panel's GARAGE and MENU buttons, with the car and its paint kept all along.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class WholeRoadTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

// One crash round from its briefing to the end panel.
constexpr const char* kCrashRound = R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
until active /Canvas/EndPanel 60
release throttle
)";

TEST_F(WholeRoadTest, FromTheLaunchToACrashTestAndBackKeepsTheCarAndItsPaint) {
    const std::string script = std::string(R"(until scene menu 20
expect pref carName unset
wait 1
click /Canvas/MainMenu/Drive
until scene angar 20
walk to /ParkedCars/sports
until text "Sports car" 20
click /Canvas/TPSControls/GetIn
expect pref carName == sports
until scene "angar 1" 20
wait 1
expect active /Garage/Cars/sports
click /Canvas/CustomTypes/Paint
wait 0.5
set slider /Canvas/PaintPanel/Red/Bar 0.1
set slider /Canvas/PaintPanel/Green/Bar 0.2
set slider /Canvas/PaintPanel/Blue/Bar 0.9
click /Canvas/Back
wait 0.5
click /Canvas/BottomBar/Drive
wait 3.1
hold throttle 1
until active /Canvas/ChooseMode 30
release throttle
click /Canvas/ChooseMode/CrashTests
expect active /Canvas/LevelSelect
expect text /Canvas/LevelSelect/Card/ProgressThings/Progress "progress: 0/200 km/h"
click /Canvas/LevelSelect/Card/Select
until scene WallCrashTest 20
expect active /Cars/sports
dump materials /Cars/sports/Body
)") + kCrashRound + R"(expect pref CrashTestWallMaxSpeed > 100
click /Canvas/EndPanel/Panel/Garage
until scene "garage 1" 20
wait 1
expect active /Garage/Cars/sports
dump materials /Garage/Cars/sports/Body
load WallCrashTest
)" + kCrashRound + R"(click /Canvas/EndPanel/Panel/Menu
until scene garage 20
wait 1
expect active /Canvas/MainMenu
expect pref carName == sports
)";
    const auto r = Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The paint chosen in the garage is on the car in the crash test and
    // again in the garage the test returns to.
    EXPECT_NE(r.out.find("/Cars/sports/Body\tcar/sports/paint\t0.100 0.200 0.900 1.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/Garage/Cars/sports/Body\tcar/sports/paint\t0.100 0.200 0.900 1.000"), std::string::npos)
        << r.out;
}

}  // namespace
