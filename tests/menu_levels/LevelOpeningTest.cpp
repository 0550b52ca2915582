// Opening the crash tests from the level selection and from a test's end:
// the select button, the rewarded video of a locked test with each of its
// results, the "ShowAds" switch, and PlayNext.
#include <string>

#include "menu/levelSelect.h"
#include "tests/menu_levels/LevelSelectFixture.h"

namespace {

// Plays the level selection inside the test process through the shared fixture and checks which
// scene loads and which videos were shown. The usual path is to open a scene, turn to a page
// counted from 0, click select and wait for the expected scene; the PlayNext tests call the
// component directly instead. Ad mode, remote switch and saved results decide the outcome and are
// set before the click or call that depends on them. Tests with a table of cases run the fixture's
// SetUp and TearDown again for every case.
std::string P(const std::string& relative) { return std::string("/Canvas/LevelSelect/") + relative; }

// Seconds enough for the loader to move on to the next scene.
constexpr float kLoadWait = 3.0f;

// The test framework calls SetUp and TearDown around the test as well, so here both run twice in a
// row, at the beginning and at the end. They have to stand that.
TEST_F(LevelSelectTest, AnOpenTestLoadsAfterTheDefaultVideoOrAtOnceWithoutAds) {
    for (const bool showAds : {true, false}) {
        SCOPED_TRACE(showAds ? "ShowAds true" : "ShowAds false");
        SetUp();
        RemoteShowAds(showAds);
        Open();
        PageTo(1);
        ClickPanel("Card/Select");
        EXPECT_EQ(Videos("video"), showAds ? 1 : 0);
        // The wait is the same with and without ads. No kVideo is added, unlike for the rewarded
        // video, which has to be watched first.
        EXPECT_TRUE(LoadedWithin("ManyWallsCrashTest", kLoadWait));
        TearDown();
    }
}

// Page 8 is the ninth and last. Besides the missing video, the active scene is checked, so that a
// load of any other test would be noticed too.
TEST_F(LevelSelectTest, ThePageStillToComeLoadsNothingAndShowsNoVideo) {
    Open();
    PageTo(8);
    ClickPanel("Card/Select");
    EXPECT_FALSE(LoadedWithin("WallCrashTest", kLoadWait));
    EXPECT_EQ(AllVideos(), 0);
    EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "garage 1");
}

TEST_F(LevelSelectTest, ALockedTestOpensOnlyWhenItsRewardedVideoIsWatchedToTheEnd) {
    enum class Then { WatchToTheEnd, CloseEarly };
    struct Case {
        const char* what;
        // The mode decides how the ad network answers: Ready plays the video, NotReady only logs a
        // line, and Offline makes the show fail, which brings up the no-connection message.
        engine::AdMode mode;
        Then then;
        bool opens;
        const char* logged;   // a line the case must log; empty: none looked for
        bool noConnection;    // the offer panel shows its no-connection message
    };
    const Case cases[] = {
        {"watched to the end", engine::AdMode::Ready, Then::WatchToTheEnd, true, "", false},
        {"closed early", engine::AdMode::Ready, Then::CloseEarly, false, "The ad was skipped before reaching the end.", false},
        {"no video ready", engine::AdMode::NotReady, Then::WatchToTheEnd, false,
         "Ads not ready for placement 'levelopenrewardvideo'", false},
        {"the show fails", engine::AdMode::Offline, Then::WatchToTheEnd, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Open();
        // Set after opening and before the click, so that it applies to this one request for a
        // video.
        engine::AdNetwork::Get().SetMode(c.mode);
        PageTo(3);
        ClickPanel("Card/Select");
        // Closes the video 0.3 seconds in, well before its end. It still counts as shown below,
        // but it earns no opening.
        if (c.then == Then::CloseEarly) {
            Seconds(0.3f);
            Click("/AdOverlay/Close");
        }
        // Long enough for the whole video and the load after it, so a false result means that the
        // test stayed closed and was not merely slow.
        const bool opened = LoadedWithin("HeadOnCarCrashTest", kVideo + kLoadWait);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(Videos("levelopenrewardvideo"), c.mode == engine::AdMode::Ready ? 1 : 0);
        if (*c.logged) {
            EXPECT_EQ(Lines(c.logged), 1);
        }
        if (!opened) {
            EXPECT_EQ(TextAt(P("Card/Name")), "Head On Car Crash") << "the page stays";
            EXPECT_EQ(Shown(P("AdBlockPanel")), c.noConnection);
            EXPECT_EQ(Shown(P("AdBlockPanel/NoInternet")), c.noConnection);
            // The offer itself stays hidden in every failed case: the player has already asked for
            // the video, so at most the message appears.
            EXPECT_FALSE(Shown(P("AdBlockPanel/Content")));
        }
        TearDown();
    }
}

// Opening a test this way must save nothing. After the scene is loaded again, page 6 still shows
// its lock and 0 of the 12 stars it needs.
TEST_F(LevelSelectTest, WithoutAdsALockedTestOpensAtOnceAndStaysLocked) {
    RemoteShowAds(false);
    Open();
    PageTo(6);
    ClickPanel("Card/Select");
    EXPECT_TRUE(LoadedWithin("HeadOnCrashTest", kLoadWait));
    EXPECT_EQ(AllVideos(), 0);
    // Back in the selection the test shows its lock again.
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("garage 1"));
    Frames(1);
    PageTo(6);
    EXPECT_TRUE(Shown(P("Card/Picture/Lock")));
    EXPECT_EQ(TextAt(P("Card/Picture/Lock/Needs")), "0/12");
}

TEST_F(LevelSelectTest, TheNoConnectionMessageGoesAwayWithItsPanelAndTheOfferComesBack) {
    Open();
    engine::AdNetwork::Get().SetMode(engine::AdMode::Offline);
    PageTo(4);
    ClickPanel("Card/Select");
    Frames(2);
    ASSERT_TRUE(Shown(P("AdBlockPanel/NoInternet")));
    ClickPanel("AdBlockPanel/NoInternet/Ok");
    EXPECT_FALSE(Shown(P("AdBlockPanel")));
    // The panel around them is hidden by now, so the two parts are checked by their own flags.
    // Those decide what is seen when the panel opens next time.
    EXPECT_FALSE(Find(P("AdBlockPanel/NoInternet"))->activeSelf());
    EXPECT_TRUE(Find(P("AdBlockPanel/Content"))->activeSelf());
}

// Looks the component up anew on each call, because every opened scene has its own. A scene with
// the selection must be open.
levelSelect& Selection() { return *engine::Object::Find("/Canvas/LevelSelect")->GetComponent<levelSelect>(); }

// Three stars in each of the first five tests, 5 x 3 = 15, which is just what the last test needs.
// The type matters: whole numbers for the first two keys, floats for the others.
void SaveFifteenStars() {
    engine::PlayerPrefs::SetInt("CrashTestWallMaxSpeed", 200);
    engine::PlayerPrefs::SetInt("WallsCrashed", 12);
    engine::PlayerPrefs::SetFloat("JumpSpeed", 150.0f);
    engine::PlayerPrefs::SetFloat("HeadOnCarCrashSpeed", 150.0f);
    engine::PlayerPrefs::SetFloat("RampImpactSpeed", 210.0f);
}

TEST_F(LevelSelectTest, PlayNextGoesOnToTheFollowingTestAndFromTheLastToTheFirst) {
    struct Case {
        const char* what;
        const char* playing;
        bool fifteenStars;
        const char* next;
    };
    const Case cases[] = {
        {"the first test leads to the second", "WallCrashTest", false, "ManyWallsCrashTest"},
        {"the last test wraps to the first, never to the page still to come", "SideImpact2CarsCrashTest", true,
         "WallCrashTest"},
        // The last test opened through a video is still locked; the first never is.
        {"a locked last test wraps to the first without a video", "SideImpact2CarsCrashTest", false, "WallCrashTest"},
        {"an open next test", "HeadOnCrashTest", true, "SideImpact2CarsCrashTest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // With ads off even a locked test would open without a video. These cases therefore check
        // only the order of the tests, and the offer is covered by the next test.
        RemoteShowAds(false);
        // The results must be saved before the scene opens, where the selection reads them.
        if (c.fifteenStars) SaveFifteenStars();
        Open(c.playing);
        Selection().PlayNext();
        EXPECT_TRUE(LoadedWithin(c.next, kLoadWait));
        EXPECT_EQ(AllVideos(), 0);
        TearDown();
    }
}

// With no stars the fourth test is locked behind 5, so PlayNext from the third one meets a lock.
// It has to ask first, unlike the select button, which starts the video at once.
TEST_F(LevelSelectTest, PlayNextMeetingALockedTestOffersItsVideo) {
    Open("GlassWallCrashTest");
    Selection().PlayNext();
    ASSERT_TRUE(Shown(P("AdBlockPanel")));
    EXPECT_TRUE(Shown(P("AdBlockPanel/Content")));
    // Waits as long as a load would take without touching the offer, then checks that no video
    // began by itself either.
    EXPECT_FALSE(LoadedWithin("HeadOnCarCrashTest", kLoadWait)) << "nothing loads before the video";
    EXPECT_EQ(AllVideos(), 0);

    Click(P("AdBlockPanel/Content/Watch"));
    EXPECT_EQ(Videos("levelopenrewardvideo"), 1);
    EXPECT_TRUE(LoadedWithin("HeadOnCarCrashTest", kVideo + kLoadWait));
}

// The refusal has to be final: the offer closes, and neither a video nor a load follows in the
// time a load would need.
TEST_F(LevelSelectTest, NotNowClosesTheOfferAndLeavesThePlayerInTheTest) {
    Open("GlassWallCrashTest");
    Selection().PlayNext();
    Click(P("AdBlockPanel/Content/Close"));
    EXPECT_FALSE(Shown(P("AdBlockPanel")));
    EXPECT_FALSE(LoadedWithin("HeadOnCarCrashTest", kLoadWait));
    EXPECT_EQ(AllVideos(), 0);
}

}  // namespace
