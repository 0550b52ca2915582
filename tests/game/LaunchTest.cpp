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

// The launch of a build whose first scenes are the dummy choice and the test drive.
class LaunchIntoTheDummyChoiceTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGameAssetsWithBuild(R"(["start", "ManekenChoose", "test_angar"])");
    }
};

TEST_F(LaunchIntoTheDummyChoiceTest, TheStartSceneMovesOnToTheDummyChoiceAndThenTheChosenCarDrives) {
    const auto r = Run(R"(expect active /Canvas/Title
until scene ManekenChoose 20
wait 1
click @ChooseManeken
until scene test_angar 20
expect pref carName == sedan
hold throttle 1
until speed >= 60 25
release throttle
hold brake 1
until speed < 5 25
)", "--car sedan");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LaunchIntoTheDummyChoiceTest, AFreshInstallLaunchesWithoutAChosenCar) {
    const auto r = Run("until scene ManekenChoose 20\nexpect pref carName unset\nwait 2\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
