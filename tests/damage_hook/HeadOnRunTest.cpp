// The game's head-on wall test, headless: a full-throttle run into the wall
// tears the sports car's bumper off, which lies on the road and is later
// found hidden at its place on the car.
#include "tests/support/ProgramRunTest.h"

namespace {

class HeadOnRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

TEST_F(HeadOnRunTest, TheBumperBreaksOffLiesOnTheRoadAndIsHiddenOnTheCarLater) {
    const auto r = Run(R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
hold nitro 1
until inactive /Canvas/Dashboard 60
wait 1
expect active /FrontBumper
expect active /FrontHood
expect active /Cars/sports/Parts/BackBumper
# Ten game seconds on the road; the thrown dummy slows the game to 0.4.
wait 26
expect inactive /Cars/sports/Parts/FrontBumper
expect inactive /Cars/sports/Parts/FrontHood
)",
                       "--scene HeadOnCrashTest --car sports");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("[DisassemblePart] FrontBumper OnJointBreak()"), std::string::npos);
}

}  // namespace
