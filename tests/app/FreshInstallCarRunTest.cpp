// A crash test started with no car saved, as a first launch straight into a
// scene does it: the player drives the garage's first car, the one a fresh
// install shows, and the round ends as it does with a chosen car.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

using FreshInstallCarRunTest = ProgramRunTest;

TEST_F(FreshInstallCarRunTest, ACrashTestWithNoCarSavedDrivesTheGaragesFirstCarToTheEnd) {
    assetsDir = CRASHTEST_ASSETS_DIR;
    const auto r = Run(R"(until active /Canvas/Briefing 5
expect active /Cars/hatchback
expect inactive /Cars/sedan
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
until active /Canvas/EndPanel 60
expect pref HeadOnCrashSpeed > 0
expect pref carName unset
)",
                       "--scene HeadOnCrashTest");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
