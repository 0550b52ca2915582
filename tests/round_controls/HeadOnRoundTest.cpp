// The in-round controls of the real head-on wall crash test, run by the real
// program with an automation script.
#include <sstream>
#include <vector>

#include "tests/support/ProgramRunTest.h"

namespace {

class HeadOnRoundTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // The car's position at each "dump objects /Cars/sedan" of the run, in order.
    static std::vector<std::string> CarPositions(const std::string& out) {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("/Cars/sedan\t", 0) == 0) found.push_back(line.substr(line.rfind('\t') + 1));
        }
        return found;
    }
};

TEST_F(HeadOnRoundTest, PauseFreezesTheRunUpAndResumeLetsItGoOnThreeSecondsLater) {
    const auto r = Run(R"(until active /Canvas/Briefing/Panel/StartButton 10
click @StartEngineButtonClick
until active /Canvas/PauseButton 10
hold throttle 1
until speed >= 30 20
click /Canvas/PauseButton
expect inactive /Canvas/Controls
dump objects /Cars/sedan
wait 2
dump objects /Cars/sedan
click /Canvas/PausePanel/Panel/Resume
expect active /Canvas/Controls
frames 1
expect text /Canvas/Controls/RoundButtons/SlowMo/Label "SlowMo: ON"
wait 2.4
dump objects /Cars/sedan
wait 1
dump objects /Cars/sedan
expect text /Canvas/Controls/RoundButtons/SlowMo/Label "SlowMo: OFF"
)", "--scene HeadOnCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::vector<std::string> at = CarPositions(r.out);
    ASSERT_EQ(at.size(), 4u) << r.out;
    EXPECT_EQ(at[1], at[0]) << "paused";
    EXPECT_EQ(at[2], at[0]) << "still frozen 2.4 s after resume";
    EXPECT_NE(at[3], at[0]) << "running again after 3 s";
}

}  // namespace
