// The finish zone of a driving level played through the automation script in
// the real program, on a build whose numbered levels "7" and "8" are the
// finish levels of data/scenes (8 ends only by the zone's timer), with the
// game's own prefabs and settings.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class FinishZoneRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGamePiecesWithScenes({{"start", "start.json"}, {"7", "Finish.json"}, {"8", "DummyFinish.json"}});
    }

    Result Drive(const std::string& script) { return Run(script, "--car sedan"); }

    // The level started, its full HUD shown, then driven into the finish zone.
    static std::string IntoTheFinish(const std::string& level, const std::string& then) {
        return "load " + level + R"(
frames 2
click /Canvas/StartPanel/Panel/StartButton
wait 3.1
hold throttle 1
until inactive /Canvas/Dashboard 20
release throttle
)" + then;
    }
};

TEST_F(FinishZoneRunTest, TheCarStoppingInTheZoneEndsTheLevelAsPassedTwoSecondsLater) {
    const auto r = Drive(IntoTheFinish("7", R"(expect inactive /Canvas/Controls
expect inactive /Canvas/CarHealth
expect inactive /Canvas/PauseButton
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/WrongWay
expect inactive /Canvas/GameOverPopup
expect pref IsLevelPassed7 unset
hold brake 1
until active /Canvas/GameOverPopup 8
expect active /Canvas/GameOverPopup/Panel/Passed
expect inactive /Canvas/GameOverPopup/Panel/Failed
expect pref IsLevelPassed7 == 1
expect pref LevelPassedCount == 1
)"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(FinishZoneRunTest, WithTheDummyDecidingTheCarStoppingEndsNothingUntilTheTimerRunsOut) {
    // Into the zone at t = 0: the timer's 10 s, then the popup's 2 s.
    const auto r = Drive(IntoTheFinish("8", R"(hold brake 1
wait 9.5
expect inactive /Canvas/GameOverPopup
expect pref IsLevelPassed8 unset
until active /Canvas/GameOverPopup 3
expect active /Canvas/GameOverPopup/Panel/Passed
expect pref IsLevelPassed8 == 1
)"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(FinishZoneRunTest, TheWrongWaySignShowsWhileTheCarMovesBackAndHidesWhenItStands) {
    const auto r = Drive(R"(load 7
frames 2
click /Canvas/StartPanel/Panel/StartButton
wait 3.1
expect inactive /Canvas/WrongWay
hold throttle 1
wait 1.5
expect inactive /Canvas/WrongWay
release throttle
hold brake 1
until active /Canvas/WrongWay 10
release brake
hold handbrake 1
until inactive /Canvas/WrongWay 10
expect inactive /Canvas/GameOverPopup
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
