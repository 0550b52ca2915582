// The CRASH DATA page played as a player reaches it: the wall crash test
// driven flat out into the wall, the end panel, the page and back.
#include <string>

#include "tests/crash_report/RoundScripts.h"
#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// The assignment follows the base class's SetUp, so it has the last word on the assets folder the
// program is run with.
class CrashDataRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

constexpr const char* kPage = "/Canvas/EndPanel/DataPage";

// The number after `label` in a page's text.
float Figure(const std::string& text, const std::string& label) {
    // Reads at the first place the label occurs: "Chest: peak 42.5" with the label "Chest: peak "
    // gives 42.5, and stof ignores whatever follows the number. A missing label gives -1, which
    // fails every lower bound used here; a label with no number after it makes stof throw.
    const size_t at = text.find(label);
    return at == std::string::npos ? -1.0f : std::stof(text.substr(at + label.size()));
}

TEST_F(CrashDataRunTest, TheEndPanelOpensTheMeasuredCrashAndComesBackAsItWas) {
    // Dumping the page object prints its path, a tab and its state, a line that serves both as a
    // divider in the output and as a check of whether the page is open.
    const std::string marker = std::string("dump objects ") + kPage + "\n";
    const auto r = Run(std::string(kToTheEndPanel) + "wait 1\ndump ui\n" + marker + R"(click /Canvas/EndPanel/Panel/CrashData
frames 2
dump ui
dump prefs
)" + marker + R"(click /Canvas/EndPanel/DataPage/Back
frames 2
)" + marker + "dump ui\n",
                       "--scene WallCrashTest --car sedan");
    // On failure only the last 4,000 characters are shown, where the run stopped.
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);

    // The three marks split the run: the panel, the page, the panel again.
    const std::string line = std::string(kPage) + "\t";
    const size_t first = r.out.find(line);
    const size_t second = r.out.find(line, first + 1);
    const size_t third = r.out.find(line, second + 1);
    ASSERT_NE(third, std::string::npos) << r.out;
    // The character after the tab is 1 while the page is shown and 0 while it is hidden.
    EXPECT_EQ(r.out.substr(first + line.size(), 1), "0");
    EXPECT_EQ(r.out.substr(second + line.size(), 1), "1");
    EXPECT_EQ(r.out.substr(third + line.size(), 1), "0");
    // The first two UI dumps come before their marks and the last one after its mark, hence the
    // uneven cuts: up to the first, from the first to the second, and from the third on.
    auto panel = ScriptDump(r.out.substr(0, first), "/Canvas/EndPanel/Panel/");
    auto page = ScriptDump(r.out.substr(first, second - first), std::string(kPage) + "/");
    auto again = ScriptDump(r.out.substr(third), "/Canvas/EndPanel/Panel/");

    const std::string crashSpeed = panel["/Canvas/EndPanel/Panel/CrashSpeed"];
    // rfind with position 0 can only match at the start, so this tests the prefix.
    ASSERT_EQ(crashSpeed.rfind("Crash speed: ", 0), 0u) << crashSpeed;
    const float panelSpeed = Figure(crashSpeed, "Crash speed: ");
    // The bounds below scale with this speed, so a slow crash would make them mean little.
    ASSERT_GT(panelSpeed, 60.0f);

    const std::string run = page[std::string(kPage) + "/ThisRun"];
    // For a panel speed of 100, the page may say 85 to 115.
    EXPECT_NEAR(Figure(run, "Impact speed: "), panelSpeed, panelSpeed * 0.15f) << run;
    EXPECT_GT(Figure(run, "Delta-v of the car: "), panelSpeed * 0.5f) << run;
    EXPECT_GT(Figure(run, "Chest: peak "), 5.0f) << run;
    EXPECT_GT(Figure(run, "Energy absorbed: "), 100.0f) << run;
    EXPECT_NE(run.find(" cm, front"), std::string::npos) << "the wall dents the front: " << run;
    EXPECT_NE(run.find("Head injury (game estimate): "), std::string::npos) << run;
    // This was the first run, so it is the best too.
    EXPECT_EQ(page[std::string(kPage) + "/BestRun"], run);
    // The stored report is found in the preferences dump, under a key that ends in the scene's
    // name.
    EXPECT_NE(ScriptDump(r.out, "CrashReportsWallCrashTest")["CrashReportsWallCrashTest"].find("\"impactSpeed\""),
              std::string::npos);

    // Back on the panel, every text is as it was.
    for (const auto& [path, text] : panel) EXPECT_EQ(again[path], text) << path;
    // The loop looks only at paths the panel had before; the count catches texts that have been
    // added since.
    EXPECT_EQ(again.size(), panel.size());
}

}  // namespace

namespace {

// Takes its setup from the fixture above; the parameter is the name of the scene to crash in.
class EveryCrashTestIsMeasured : public CrashDataRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryCrashTestIsMeasured, ThePageShowsTheHitAndTheDents) {
    const auto r = Run(std::string(kToTheEndPanel) + "click /Canvas/EndPanel/Panel/CrashData\nframes 1\ndump ui\n",
                       std::string("--scene ") + GetParam() + " --car sports");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const std::string run = ScriptDump(r.out, std::string(kPage) + "/ThisRun")[std::string(kPage) + "/ThisRun"];
    EXPECT_GT(Figure(run, "Impact speed: "), 50.0f) << run;
    EXPECT_GT(Figure(run, "Chest: peak "), 2.0f) << run;
    // An empty text would pass this line, but the figures above would then read -1 and fail.
    EXPECT_EQ(run.find("Deepest dent: none"), std::string::npos) << run;
}

// No name generator is given, so the cases are numbered by position, and reordering the scenes
// renames the tests.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryCrashTestIsMeasured,
                         ::testing::Values("WallCrashTest", "ManyWallsCrashTest", "GlassWallCrashTest",
                                           "HeadOnCarCrashTest", "RampCrashTest", "SideImpactCrashTest",
                                           "HeadOnCrashTest", "SideImpact2CarsCrashTest"));

}  // namespace
