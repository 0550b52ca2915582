// The test range "test_angar" of the real game, headless: the player rams the
// target car on the bay left of the start until it blows up.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class TargetCarRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

TEST_F(TargetCarRunTest, RammingTheTargetCarBlowsItUp) {
    // The start faces the long straight; the bay lies ahead on the left.
    const auto r = Run(R"(frames 2
expect active /ExplodeCars/sedan
expect inactive /ExplodeCars/hatchback
expect inactive /ExplodeCars/sedan/Effects/Explosion
hold throttle 0.6
wait 2
hold steer -0.3
wait 1
release steer
until active /ExplodeCars/sedan/Effects/Explosion 10
wait 3
expect active /ExplodeCars/sedan/Effects/Explosion
)", "--scene test_angar --car sedan");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(TargetCarRunTest, TheTargetIsTheModelThePlayerDrives) {
    const auto r = Run(R"(frames 2
expect active /ExplodeCars/suv
expect inactive /ExplodeCars/sedan
expect inactive /ExplodeCars/suv/Effects/Explosion
wait 5
expect inactive /ExplodeCars/suv/Effects/Explosion
)", "--scene test_angar --car suv");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
