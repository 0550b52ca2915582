// The options panel of the customisation garage played headless as a player
// uses it: music, effects, graphics, fullscreen and the controls card, kept
// across runs of the game.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class OptionsPanelRunTest : public ProgramRunTest {
protected:
    // The base set-up runs first, then the build list is replaced by just the three scenes these
    // scripts pass through.
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGameAssetsWithBuild(R"(["start", "ManekenChoose", "angar 1"])");
    }

    // The common opening of each script: it picks a car before the garage loads, then opens the
    // panel and checks that it is on screen. The text ends with a line break, so the commands a
    // test appends start on a line of their own.
    static constexpr const char* kOpenOptions = R"(set pref carName string sedan
load "angar 1"
wait 1
click /Canvas/CustomTypes/Options
wait 0.3
expect onscreen /Canvas/Options
)";
};

TEST_F(OptionsPanelRunTest, ANewPlayerSeesTheDefaultsAndLowGraphics) {
    const auto r = Run(std::string(kOpenOptions) + R"(expect text /Canvas/Options/Music/Value "20%"
expect text /Canvas/Options/Effects/Value "100%"
expect text /Canvas/Options/Graphics/Value "low"
expect text /Canvas/Options/Fullscreen/State "OFF"
expect pref MusicVolume == 20
expect inactive /Canvas/Options/ControlsCard
click /Canvas/Options/Controls
expect active /Canvas/Options/ControlsCard
until text "H: handbrake" 1
until text "N or Shift: nitro" 1
until text "Space: throw the dummy out" 1
until text "B: nitro" 1
click /Canvas/Options/ControlsCard/Close
expect inactive /Canvas/Options/ControlsCard
)");
    // The whole script is judged by the program's exit code; its output is printed only when that
    // is not zero.
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(OptionsPanelRunTest, TheChoicesAreSavedAndShownAgainInTheNextRun) {
    const auto first = Run(std::string(kOpenOptions) + R"(set slider /Canvas/Options/Music/Bar 37
set slider /Canvas/Options/Effects/Bar 40
set pref FirstLaunch int 0
set slider /Canvas/Options/Graphics/Bar 1
click /Canvas/Options/Fullscreen
expect text /Canvas/Options/Music/Value "37%"
expect text /Canvas/Options/Effects/Value "40%"
expect text /Canvas/Options/Graphics/Value "medium"
expect text /Canvas/Options/Fullscreen/State "ON"
expect pref MusicVolume == 37
expect pref EffectVolume == 40
expect pref QualityLevel == 1
expect pref Fullscreen == 1
)");
    // The second run reads what this one saved, so the test stops here if the first run failed.
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // A new launch from the start scene: everything comes back as it was left.
    const auto again = Run(R"(until scene ManekenChoose 20
)" + std::string(kOpenOptions) + R"(expect text /Canvas/Options/Music/Value "37%"
expect text /Canvas/Options/Effects/Value "40%"
expect text /Canvas/Options/Graphics/Value "medium"
expect text /Canvas/Options/Fullscreen/State "ON"
click /Canvas/Options/Fullscreen
expect text /Canvas/Options/Fullscreen/State "OFF"
expect pref Fullscreen == 0
)",
                           "--scene start");
    // This run sets no option before its checks, so 37%, 40%, medium and ON can only come from the
    // saved preferences. The last click then uses the same button to turn fullscreen off again and
    // expects the saved value to follow at once.
    EXPECT_EQ(again.exitCode, 0) << again.out;
}

}  // namespace
