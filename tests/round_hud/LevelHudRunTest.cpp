// The level HUD played through the automation script in the real program, on
// a build whose numbered level "7" and free ride "city" are the test level of
// data/scenes, with the game's own prefabs and settings.
#include <string>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// Each test writes a script whose expect lines do most of the checking inside the program. An exit
// code of 0 means they all held, and the program's output is printed when they did not.
class LevelHudRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        // Level 7 and the city load the same file, so what differs between them in the HUD comes
        // from the scene's name alone.
        UseGamePiecesWithScenes({{"start", "start.json"}, {"7", "Level.json"}, {"city", "Level.json"}});
    }

    // Every run drives the sedan.
    Result Drive(const std::string& script) { return Run(script, "--car sedan"); }

    // The level loaded and started: the start panel pressed.
    static std::string Started(const std::string& then) {
        // The two frames let the start panel come up before it is clicked. The text in then
        // follows directly, so it must start with a command of its own.
        return "load 7\nframes 2\nclick /Canvas/StartPanel/Panel/StartButton\n" + then;
    }
};

TEST_F(LevelHudRunTest, TheHudShowsInStagesFromNothingToTheRunningTimer) {
    // Started is not used here, because the HUD has to be checked before the start button is
    // pressed. The waits of 2.9 s and 0.2 s lie on either side of the three seconds after which
    // the timer and the pause, reset and camera buttons appear.
    const auto r = Drive(R"(load 7
frames 2
expect active /Canvas/StartPanel
expect inactive /Canvas/Dashboard
expect inactive /Canvas/Controls
expect inactive /Canvas/CarHealth
expect inactive /Canvas/ResetCar
expect inactive /Canvas/CameraSwitch
expect inactive /Canvas/PauseButton
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/WrongWay
expect inactive /Canvas/GameOverPopup
expect inactive /Canvas/AdsTimer
click /Canvas/StartPanel/Panel/StartButton
expect inactive /Canvas/StartPanel
expect active /Canvas/Dashboard
expect active /Canvas/Controls
expect active /Canvas/Controls/Nitro
expect active /Canvas/CarHealth
expect text /Canvas/CarHealth/Percent "100%"
expect inactive /Canvas/PauseButton
expect inactive /Canvas/LevelTimer
wait 2.9
expect inactive /Canvas/PauseButton
wait 0.2
expect active /Canvas/ResetCar
expect active /Canvas/CameraSwitch
expect active /Canvas/PauseButton
expect active /Canvas/LevelTimer
expect inactive /Canvas/WrongWay
wait 1
dump ui
)");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // About a second of the 150 gone, shown with two decimals.
    const std::string shown = ScriptDump(r.out, "/Canvas/LevelTimer/")["/Canvas/LevelTimer/Time"];
    // Six characters are three digits, the point and two decimals, as in "148.90". The assertion
    // also guards the index and the number conversion below. The timer starts at about 3 s and is
    // read at about 4.1 s, so some 1.1 s of the 150 are gone; the tolerance allows 148.65 to
    // 149.15.
    ASSERT_EQ(shown.size(), 6u) << shown;
    EXPECT_EQ(shown[3], '.') << shown;
    EXPECT_NEAR(std::stof(shown), 148.9f, 0.25f) << shown;
}

TEST_F(LevelHudRunTest, TheTimeRunningOutWrecksTheCarAndFailsTheLevelWithNothingRecorded) {
    // The count starts about 3 s after the button, so 3.1 + 150 s ends just past the limit. The
    // popup follows five seconds after the wreck: 4.8 s later it is still hidden, and it must come
    // within the next second. The last three lines check that a failure leaves no pass behind in
    // the saved values.
    const auto r = Drive(Started(R"(wait 3.1
wait 150
expect text /Canvas/LevelTimer/Time "0.00"
expect active /Canvas/LevelTimer
expect inactive /Canvas/GameOverPopup
wait 4.8
expect inactive /Canvas/GameOverPopup
until active /Canvas/GameOverPopup 1
expect active /Canvas/GameOverPopup/Panel/Failed
expect inactive /Canvas/GameOverPopup/Panel/Passed
expect active /Canvas/GameOverPopup/Panel/MainBackground
expect inactive /Canvas/GameOverPopup/Panel/FreemodeBackground
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/Dashboard
expect inactive /Canvas/PauseButton
expect pref IsLevelPassed7 unset
expect pref LevelPassedCount unset
expect pref SuccessfullyPassedLevelCounter unset
)"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LevelHudRunTest, AWreckShowsTheFailedPopupFiveSecondsLater) {
    // 4.9 s and then 5.1 s after the wreck lie on either side of the five-second delay. Until the
    // popup comes the dashboard stays, and then the rest of the HUD goes.
    const auto r = Drive(Started(R"(wait 4
click /TestCanvas/Wreck
wait 4.9
expect inactive /Canvas/GameOverPopup
expect active /Canvas/Dashboard
wait 0.2
expect active /Canvas/GameOverPopup
expect text /Canvas/GameOverPopup/Panel/Failed "LEVEL FAILED"
expect inactive /Canvas/Dashboard
expect inactive /Canvas/Controls
expect inactive /Canvas/CarHealth
expect inactive /Canvas/LevelTimer
expect pref IsLevelPassed7 unset
)"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LevelHudRunTest, AnotherCarWreckedEndsNothing) {
    // Six seconds is longer than the five a wreck of the player's car takes to bring the popup, so
    // a failure wrongly caused by the parked car would show by then.
    const auto r = Drive(Started(R"(wait 4
click /TestCanvas/WreckParkedCar
wait 6
expect inactive /Canvas/GameOverPopup
expect active /Canvas/Dashboard
expect active /Canvas/LevelTimer
)"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LevelHudRunTest, APassIsRecordedOnceAndEveryThirdPassBringsTheRateUsPopup) {
    // Three passes of level 7 in a row, the restart button between them.
    std::string script;
    // Each turn loads level 7 again within one run of the program, so the saved values carry over
    // from pass to pass.
    for (int pass = 1; pass <= 3; ++pass) {
        script += Started("wait 4\nclick /TestCanvas/Finish\n");
        script += "expect active /Canvas/GameOverPopup/Panel/Passed\nexpect inactive /Canvas/GameOverPopup/Panel/Failed\n";
        script += "expect pref IsLevelPassed7 == 1\nexpect pref LevelPassedCount == 1\n";
        // The counter reads 1, 2 and then 0: the third pass starts it over and brings the rate-us
        // popup. LevelPassedCount stays at 1 throughout, since it is the same level that is passed
        // again.
        script += "expect pref SuccessfullyPassedLevelCounter == " + std::to_string(pass % 3) + "\n";
        script += pass == 3 ? "expect active /Canvas/RateUsPopup\n" : "expect inactive /Canvas/RateUsPopup\n";
    }
    const auto r = Drive(script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LevelHudRunTest, RestartOffersTheLevelFinishVideoAndReloadsTheLevel) {
    // The start panel showing again is the sign that the level was reloaded. The until line allows
    // 15 s for that, as the video comes between the click and the reload.
    const auto r = Drive(Started(R"(wait 4
click /TestCanvas/Finish
click /Canvas/GameOverPopup/Panel/Restart
until active /Canvas/StartPanel 15
expect inactive /Canvas/GameOverPopup
dump ui
)"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("levelfinish"), std::string::npos) << r.out;
}

TEST_F(LevelHudRunTest, InTheFreeRideAFailureShowsTheFreeRideLookAndRecordsNothing) {
    // After 3.1 s level 7 would show its timer, but the free ride has none. The wreck still brings
    // the popup five seconds later, with the free-mode background in place of the main one.
    const auto r = Drive(R"(load city
frames 2
expect inactive /Canvas/GameOverPopup
click /Canvas/StartPanel/Panel/StartButton
wait 3.1
expect inactive /Canvas/LevelTimer
expect active /Canvas/CarHealth
click /TestCanvas/Wreck
wait 5.1
expect active /Canvas/GameOverPopup
expect active /Canvas/GameOverPopup/Panel/FreemodeBackground
expect inactive /Canvas/GameOverPopup/Panel/MainBackground
expect pref IsLevelPassedcity unset
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
