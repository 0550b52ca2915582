// The real game, started as a player starts it, headless.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class LaunchTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

TEST_F(LaunchTest, EveryGameSceneLoads) {
    const auto r = RunProgram("--validate");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LaunchTest, TheStartSceneMovesOnToTheMenuWhoseDummyChoiceLeadsBackToAMenuAndTheChosenCarDrives) {
    const auto r = Run(R"(expect active /Canvas/Title
until scene menu 20
wait 1
click /Canvas/MainMenu/Dummy
until scene ManekenChoose 20
wait 1
click @ChooseManeken
until scene garage 20
expect active /Canvas/MainMenu/Drive
load test_angar
expect pref carName == sedan
hold throttle 1
until speed >= 60 25
release throttle
hold brake 1
until speed < 5 25
)", "--car sedan");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LaunchTest, AFreshInstallLaunchesWithoutAChosenCar) {
    const auto r = Run("until scene menu 20\nexpect pref carName unset\nwait 2\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LaunchTest, TheAdsStartedAtTheLaunchShowInACrashTestReachedFromTheMenu) {
    // The banner and the interstitials come with the start scene; resuming
    // from the pause menu of a crash test shows an interstitial.
    const auto r = Run(R"(until scene menu 20
wait 1.5
click /Canvas/MainMenu/Dummy
until scene ManekenChoose 20
load HeadOnCrashTest
until active /Canvas/Briefing 5
expect active /AdBanner/Strip
click /Canvas/Briefing/Panel/StartButton
wait 3.4
click /Canvas/PauseButton
click /Canvas/PausePanel/Panel/Resume
until active /AdOverlay 1
)", "--car sedan");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("[AdNetwork] showing interstitial \"crashtestlab-interstitial\""), std::string::npos) << r.out;
}

}  // namespace
