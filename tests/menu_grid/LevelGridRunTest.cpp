// The grid of the driving levels played headless as a player sees it: which
// levels are open, their numbers, the frame of the level loaded last, and the
// interstitial after every third video of a level start.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class LevelGridRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        UseGamePiecesWithScenes({{"grid", "LevelGrid.json"}});
    }

    static constexpr const char* kInterstitial = "[BannerAdsScript] InterstitialWrapper()";

    static std::string Item(int level) { return "/Canvas/LevelGrid/Levels/Level" + std::to_string(level); }
};

TEST_F(LevelGridRunTest, LevelNOpensOnceNMinusOneLevelsOfAnyNumberArePassed) {
    struct Case {
        const char* passed;  // the prefs of the passed levels
        int count;
        int lastOpen;
    };
    const Case cases[] = {
        {"", 0, 1},
        {"set pref IsLevelPassed7 int 1\nset pref IsLevelPassed12 int 1\nset pref IsLevelPassed15 int 1\n", 3, 4},
    };
    for (const Case& c : cases) {
        std::string script = std::string(c.passed) + "set pref LevelPassedCount int " + std::to_string(c.count) + "\nload grid\nframes 2\n";
        for (int level = 1; level <= 15; ++level) {
            script += std::string("expect ") + (level <= c.lastOpen ? "active " : "inactive ") + Item(level) + "/Content\n";
        }
        const auto r = Run(script);
        EXPECT_EQ(r.exitCode, 0) << c.count << " passed\n" << r.out;
    }
}

TEST_F(LevelGridRunTest, NumbersHaveTwoDigitsAndTheFrameMarksLevelOneOnAFreshInstall) {
    std::string script = "set pref LevelPassedCount int 14\nload grid\nframes 2\n";
    script += "expect text " + Item(9) + "/Content/NumberBack/Number \"09\"\n";
    script += "expect text " + Item(10) + "/Content/NumberBack/Number \"10\"\n";
    script += "expect active " + Item(1) + "/Frame\n";
    for (int level = 2; level <= 15; ++level) script += "expect inactive " + Item(level) + "/Frame\n";
    // A name of the scene's own keeps the lock the scene gave it.
    script += "expect inactive /Canvas/LevelGrid/Levels/Special/Content\n";
    const auto r = Run(script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(LevelGridRunTest, EveryThirdVideoOfALevelStartIsFollowedByAnInterstitial) {
    // Level 2 does not exist yet: the player stays in the grid and starts it again.
    std::string script = "set pref LevelPassedCount int 1\nload grid\nwait 1.5\n";
    for (int start = 1; start <= 3; ++start) {
        script += "click " + Item(2) + "\nuntil active /AdOverlay 3\nuntil inactive /AdOverlay 30\nwait 0.5\n";
    }
    script += "expect pref levelfinishcount == 0\nexpect pref LastLoadedLevelID == 2\nexpect active " + Item(2) +
              "/Frame\nexpect inactive " + Item(1) + "/Frame\n";
    const auto r = Run(script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    int interstitials = 0;
    for (size_t at = r.out.find(kInterstitial); at != std::string::npos; at = r.out.find(kInterstitial, at + 1)) ++interstitials;
    EXPECT_EQ(interstitials, 1) << r.out;
}

}  // namespace
