// The free test drive "test_angar" of the real game with the level HUD,
// headless through the automation script.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class TestDriveRunTest : public ProgramRunTest {
protected:
    // The base set-up runs first, so the real assets directory assigned here is the value that
    // stays.
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
    // Fixes the scene and the car for the tests here, so a script starts at the briefing panel and
    // holds only player actions and checks.
    Result Drive(const std::string& script) { return Run(script, "--scene test_angar --car sedan"); }
};

TEST_F(TestDriveRunTest, TheHudHasNoHealthDisplayNoTimerAndNoNitroButKeepsTheWayBackToTheGarage) {
    const auto r = Drive(R"(frames 2
expect text /Canvas/StartPanel/Panel/Title "FREE TEST DRIVE"
expect active /Canvas/ExitToGarage
expect inactive /Canvas/Dashboard
click /Canvas/StartPanel/Panel/StartButton
expect active /Canvas/Dashboard
expect active /Canvas/Controls
expect inactive /Canvas/Controls/Nitro
expect active /Canvas/Controls/Gas
expect inactive /Canvas/CarHealth
wait 3.1
expect active /Canvas/PauseButton
expect active /Canvas/ResetCar
expect active /Canvas/CameraSwitch
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/CarHealth
expect active /Canvas/AdsTimer
expect active /Canvas/ExitToGarage
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Resuming shows Controls again as a whole. The last check makes sure that its child Nitro does
// not come back with it.
TEST_F(TestDriveRunTest, ResumingFromThePauseBringsTheControlsBackButNeverTheHealthDisplay) {
    const auto r = Drive(R"(frames 2
click /Canvas/StartPanel/Panel/StartButton
wait 3.1
click /Canvas/PauseButton
expect active /Canvas/PausePanel
expect inactive /Canvas/Controls
click /Canvas/PausePanel/Panel/Resume
expect inactive /Canvas/PausePanel
expect active /Canvas/Controls
expect active /Canvas/Dashboard
expect active /Canvas/PauseButton
expect inactive /Canvas/CarHealth
expect inactive /Canvas/Controls/Nitro
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(TestDriveRunTest, TheTimedVideoAdIsAnnouncedFiveSecondsAhead) {
    // The two waits bracket the start of the countdown: still hidden 144 after the press of start,
    // showing at 146.5, and gone within 5 more.
    const auto r = Drive(R"(frames 2
click /Canvas/StartPanel/Panel/StartButton
wait 144
expect inactive /Canvas/AdsTimer/Countdown
wait 2.5
expect active /Canvas/AdsTimer/Countdown
until inactive /Canvas/AdsTimer/Countdown 5
)");
    // An assertion, since a script that failed early may never have reached the ad, and searching
    // its output would add a misleading second failure.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("'videoadstimer'"), std::string::npos) << "the ad is asked for when the countdown ends\n" << r.out;
}

}  // namespace
