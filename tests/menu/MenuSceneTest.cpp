// The game's main menu "menu" and the garage "garage" that the crash tests
// return to, run headless on the real scene files as a player uses them.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/net/LoopbackServer.h"
#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

// Plays scripts of clicks, waits and expectations on the real scene files in headless runs and
// judges each run by its exit code. The fixture points the run at the game's own assets, and a
// test hands Run its script and start options. What the script does not check itself, such as the
// number of ads, the pages opened or the dumped objects, is looked up afterwards in the output
// kept in r.out. Preferences saved by one run are still there for the next run of the same test.
class MenuSceneTest : public ProgramRunTest {
protected:
    // The base SetUp goes first, so that this path is the one left in assetsDir for Run. The
    // remote switch test puts its own directory there later.
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // Counts matches that do not overlap: each search starts behind the whole match before it, so
    // "aa" is found twice in "aaaa". The part must not be empty, since the search would then never
    // move on.
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }
};

// The waits close in on the minute from both sides: no ad 58 seconds after the banner is seen,
// then one between 60.5 and 61.5 seconds. The last steps leave the menu to show that the banner
// outlives its scene.
TEST_F(MenuSceneTest, TheLaunchOpensTheMenuUnderTheBannerAndTheIdleAdComesAfterAMinuteOfRealTime) {
    // Quarter-second frames: a minute of real time in few frames. The pause
    // holds game time only; the idle ad counts real time.
    const auto r = Run(R"(until scene menu 10
until active /AdBanner/Strip 3
expect active /Canvas/MainMenu/Drive
wait 58
expect inactive /AdOverlay
wait 2.5
until active /AdOverlay 1
until inactive /AdOverlay 10
click /Canvas/MainMenu/Dummy
until scene ManekenChoose 10
expect active /AdBanner/Strip
)",
                       "--frame-step 0.25");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, "[AdNetwork] showing video \"menutimer\""), 1) << r.out;
    EXPECT_EQ(Count(r.out, "[AdNetwork] banner unit \"crashtestlab-banner-top\" is on screen"), 1)
        << "one banner for the whole run\n" << r.out;
}

TEST_F(MenuSceneTest, TheRemoteSwitchThatTurnsMostAdsOffLeavesTheMenusIdleAd) {
    engine::LoopbackServer server;
    server.routes().Get("/settings.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ShowAds": false})", "application/json");
    });
    ASSERT_TRUE(server.Start());
    // The game's assets with the remote settings fetched from the server.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    // Links every asset except settings.json. That one is written anew below, and writing through
    // a link would change the game's real file.
    for (const auto& entry : std::filesystem::directory_iterator(CRASHTEST_ASSETS_DIR)) {
        const std::filesystem::path name = entry.path().filename();
        if (name != "settings.json") std::filesystem::create_symlink(entry.path(), assets / name);
    }
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(std::string(CRASHTEST_ASSETS_DIR) + "/settings.json"),
                                                    nullptr, true, /*ignore_comments=*/true);
    settings["remoteSettings"]["url"] = server.Url("/settings.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the run reads it.
    std::ofstream(assets / "settings.json") << settings.dump();
    assetsDir = assets.string();

    const auto r = Run("until scene menu 10\nwait 61\nuntil active /AdOverlay 1\n", "--frame-step 0.25");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Proves that the switch arrived. Without this line the test would also pass when the fetch
    // failed and the ads were simply still on.
    EXPECT_NE(r.out.find("[RemoteSettings] 1 values from"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "[AdNetwork] showing video \"menutimer\""), 1) << r.out;
}

// The menu is already running when the script begins, so the preference is set first and the menu
// loaded again. On a first launch the rate button is hidden and could not be clicked.
TEST_F(MenuSceneTest, TheButtonsOpenTheirPagesAndTheDriveButtonOpensTheWalkAroundGarage) {
    const auto r = Run(R"(set pref FirstLaunch int 0
load menu
wait 0.5
click /Canvas/MainMenu/RateUs
click /Canvas/MainMenu/MoreGames
click /Canvas/MainMenu/Privacy
click /Canvas/MainMenu/Drive
expect inactive /Canvas/MainMenu
until scene angar 10
expect active /Canvas/TPS
)",
                       "--scene menu");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* page : {"https://play.google.com/store/apps/details?id=com.CrashTestLab.CarCrashTest",
                             "https://play.google.com/store/apps/developer?id=CrashTestLab",
                             "https://crashtestlab.example/privacy-policy"}) {
        // The line break belongs to the searched text, so a longer address that merely begins with
        // this page does not count.
        EXPECT_EQ(Count(r.out, std::string("[WebLinks] headless run, not opening ") + page + "\n"), 1) << page;
    }
}

TEST_F(MenuSceneTest, ANewPlayerIsNotAskedToRateAndFindsTheDummyByTheCar) {
    struct Case {
        const char* what;
        const char* prefs;
        const char* rateButton;
        const char* dummyAt;  // the world position of the chosen model
        const char* model;
    };
    const Case cases[] = {
        {"a fresh install", "", "inactive", "3.400 1.030 592.500", "/Dummy/classic"},
        {"after the first drive, with the child dummy chosen",
         "set pref FirstLaunch int 0\nset pref Maneken int 2\n",
         "active", "-1.500 1.030 598.000", "/Dummy/child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for both cases, so the preferences are deleted here to keep the second
        // case from inheriting those of the first.
        std::filesystem::remove(dir / "prefs.db");
        // The session count is set to 2 before the menu loads, so finding 0 afterwards shows that
        // the menu's start reset it.
        const auto r = Run(std::string(c.prefs) + "set pref SessionLevelsCompleted int 2\nload menu\nwait 0.5\n" +
                               "expect " + c.rateButton + " /Canvas/MainMenu/RateUs\nexpect active " + c.model +
                               "\nexpect pref SessionLevelsCompleted == 0\ndump objects /Dummy\n",
                           "--scene menu");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const auto dummy = ScriptDump(r.out, "/Dummy");
        EXPECT_EQ(dummy.at(c.model), std::string("1\t") + c.dummyAt);
        int shown = 0;
        // A dumped line that begins with "1" and a tab belongs to a shown object. The comparison
        // adds 1 for such a line and 0 for the others.
        for (const auto& [path, line] : dummy) shown += line.rfind("1\t", 0) == 0;
        EXPECT_EQ(shown, 2) << "the display and one model shown\n" << r.out;
    }
}

// The fresh run has to come first, because the returning run saves FirstLaunch as 0 in the same
// preferences.
TEST_F(MenuSceneTest, OnlyANewPlayerGetsTheSemiArcadeHandling) {
    const auto fresh = Run("wait 0.5\nexpect pref VehicleBehaviour == semi-arcade\n", "--scene menu");
    EXPECT_EQ(fresh.exitCode, 0) << fresh.out;
    const auto returning = Run(R"(set pref FirstLaunch int 0
set pref VehicleBehaviour string drift
load menu
wait 0.5
expect pref VehicleBehaviour == drift
)",
                               "--scene menu");
    EXPECT_EQ(returning.exitCode, 0) << returning.out;
}

// The session count is read twice: 1 at the end of the test, then 0 in the garage, so the garage's
// start resets it as the menu's does. The sedan is checked too, to show that the pickup replaced
// it.
TEST_F(MenuSceneTest, ACrashTestsMenuButtonLandsInTheGarageWithThePlayersCar) {
    const auto r = Run(R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
until active /Canvas/EndPanel 60
expect pref SessionLevelsCompleted == 1
click /Canvas/EndPanel/Panel/Menu
expect active /SceneLoader/LoadCanvas/LoadPanel
until scene garage 10
wait 0.5
expect active /Cars/pickup
expect inactive /Cars/sedan
expect active /Canvas/MainMenu/Drive
expect pref SessionLevelsCompleted == 0
)",
                       "--scene HeadOnCrashTest --car pickup");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// One click on Next moves from model 0 to 1, which is the value expected in Maneken. The way back
// has to lead to the garage the player came from, with the sports car still chosen.
TEST_F(MenuSceneTest, TheDummyChoiceFromTheGarageComesBackToTheGarage) {
    const auto r = Run(R"(wait 0.5
expect active /Cars/sports
click /Canvas/MainMenu/Dummy
until scene ManekenChoose 10
wait 1
click /Canvas/Choice/Next
click @ChooseManeken
until scene garage 10
expect pref Maneken == 1
expect active /Cars/sports
)",
                       "--scene garage --car sports");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
