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

}  // namespace
