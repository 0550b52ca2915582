// The dummy choice scene of the game, run headless as a player uses it.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

// The game's assets with a build list in which the dummy choice comes after
// the start scene and before the test drive.
class ManekenChooseSceneTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGameAssetsWithBuild(R"(["start", "ManekenChoose", "test_angar"])");
    }
};

TEST_F(ManekenChooseSceneTest, ChoosingTheNextModelStoresItAndMovesOn) {
    const auto r = Run(R"(wait 1
expect pref Maneken unset
click /Canvas/Choice/Next
wait 1
click @ChooseManeken
expect inactive /Canvas/Choice
expect pref Maneken == 1
until scene test_angar 20
)", "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ManekenChooseSceneTest, BrowsingBackFromTheFirstModelChoosesTheLast) {
    const auto r = Run(R"(wait 1
click /Canvas/Choice/Previous
click /Canvas/Choice/Choose
expect pref Maneken == 2
)", "--scene ManekenChoose");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ManekenChooseSceneTest, TheSceneIsValid) {
    const auto r = RunProgram("--validate");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
