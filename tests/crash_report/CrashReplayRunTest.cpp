// The instant replay played as a player reaches it: the wall crash test to
// its end panel, REPLAY with every camera and speed, SAVE, EXIT back to the
// panel as it was; then the saved file played from the command line and
// written out as frames, and a damaged file refused.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/crash_report/RoundScripts.h"
#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

class CrashReplayRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
    std::vector<std::filesystem::path> Files(const std::filesystem::path& folder, const std::string& extension) const {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            if (e.path().extension() == extension) found.push_back(e.path());
        }
        return found;
    }
};

constexpr const char* kControls = "/Canvas/EndPanel/ReplayPanel/Controls/";

TEST_F(CrashReplayRunTest, RepliesTheCrashSavesItAndLeavesThePanelAndTheWorldAsTheyWere) {
    std::string script = std::string(kToTheEndPanel) + R"(release throttle
release nitro
wait 1
dump ui
dump objects /Cars
click /Canvas/EndPanel/Panel/Replay
wait 1
)";
    for (const char* button : {"Camera", "Speed05", "Camera", "Speed025", "Camera", "Pause", "Camera", "Pause",
                               "Speed01", "Camera", "Auto", "Save"}) {
        script += std::string("click ") + kControls + button + "\nwait 0.4\n";
    }
    script += "dump ui\n";
    script += std::string("click ") + kControls + "Exit\ndump objects /Cars\ndump ui\n";
    const auto r = Run(script, "--scene WallCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);

    // The replay's clock showed while it played, and where the file went.
    const auto playing = ScriptDump(r.out, "/Canvas/EndPanel/ReplayPanel/");
    EXPECT_NE(playing.at("/Canvas/EndPanel/ReplayPanel/Clock").find(" s / "), std::string::npos);
    EXPECT_EQ(playing.at("/Canvas/EndPanel/ReplayPanel/Message").rfind("Saved: ", 0), 0u);

    // The first dumps (before REPLAY) and the last ones (after EXIT) agree line for line.
    const std::string carsMark = "/Cars\t";
    const size_t before = r.out.find(carsMark);
    const size_t after = r.out.rfind(carsMark);
    ASSERT_NE(before, after);
    auto block = [&](size_t at, const std::string& prefix) { return ScriptDump(r.out.substr(at, 20000), prefix); };
    const auto carsBefore = block(before, "/Cars");
    const auto carsAfter = block(after, "/Cars");
    for (const auto& [path, line] : carsBefore) {
        const auto it = carsAfter.find(path);
        EXPECT_TRUE(it != carsAfter.end() && it->second == line)
            << path << " was " << line << ", is " << (it == carsAfter.end() ? "gone" : it->second);
    }
    EXPECT_EQ(carsBefore.size(), carsAfter.size());
    const auto panelBefore = ScriptDump(r.out.substr(0, before), "/Canvas/EndPanel/Panel/");
    const auto panelAfter = ScriptDump(r.out.substr(after), "/Canvas/EndPanel/Panel/");
    EXPECT_FALSE(panelBefore.empty());
    EXPECT_EQ(panelBefore, panelAfter);

    const auto saved = Files(dir / "replays", ".crashreplay");
    ASSERT_EQ(saved.size(), 1u);

    // A damaged copy is refused with its reason, and nothing is written.
    const auto damaged = dir / "damaged.crashreplay";
    std::filesystem::copy_file(saved[0], damaged);
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    const auto refused = RunProgram("--prefs " + (dir / "third.db").string() + " --replay " + damaged.string() +
                                    " --export " + (dir / "none").string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.out.find(damaged.string() + ": damaged or cut short"), std::string::npos) << refused.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace

namespace {

TEST_F(CrashReplayRunTest, ASavedReplayIsWrittenOutAsFrames) {
    // Frames are drawn by the GL driver, whose allocations the leak checker would take for ours.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display; run under xvfb-run to write frames";
    const auto r = Run(std::string(kToTheEndPanel) + "click /Canvas/EndPanel/Panel/Replay\nwait 0.5\nclick " +
                           kControls + "Save\n",
                       "--scene WallCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const auto saved = Files(dir / "replays", ".crashreplay");
    ASSERT_EQ(saved.size(), 1u);
    const auto frames = dir / "frames";
    const auto exported = RunProgram("--prefs " + (dir / "second.db").string() + " --replay " + saved[0].string() +
                                     " --export " + frames.string() + " --fps 2");
    ASSERT_EQ(exported.exitCode, 0) << exported.out;
    const size_t written = Files(frames, ".png").size();
    // The last 20 to 21 s (the oldest second goes once a second) or the whole round, two frames a second.
    EXPECT_GE(written, 20u);
    EXPECT_LE(written, 43u);
    EXPECT_TRUE(std::filesystem::exists(frames / "frame_00000.png"));

}

TEST_F(CrashReplayRunTest, ADrivingLevelsEndPopupRepliesItsLastSeconds) {
    const auto r = Run(R"(until active /Canvas/StartPanel 5
click /Canvas/StartPanel/Panel/StartButton
wait 3.5
drive along /Route 80
until active /Canvas/GameOverPopup 90
wait 1
expect active /Canvas/GameOverPopup/Panel/Replay
click /Canvas/GameOverPopup/Panel/Replay
wait 2
expect inactive /Canvas/GameOverPopup/Panel
dump ui
click /Canvas/GameOverPopup/ReplayPanel/Controls/Exit
expect active /Canvas/GameOverPopup/Panel
expect inactive /Canvas/GameOverPopup/ReplayPanel
expect text /Canvas/GameOverPopup/Panel/Passed "LEVEL PASSED!"
)",
                       "--scene 1 --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const std::string clock = ScriptDump(r.out, "/Canvas/GameOverPopup/ReplayPanel/Clock")["/Canvas/GameOverPopup/ReplayPanel/Clock"];
    // Ten seconds before the end of the recording, two seconds on.
    ASSERT_NE(clock.find(" s / "), std::string::npos) << clock;
    const float at = std::stof(clock);
    const float length = std::stof(clock.substr(clock.find(" s / ") + 5));
    EXPECT_NEAR(length - at, 8.0f, 0.5f) << clock;
}

}  // namespace
