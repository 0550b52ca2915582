/*
 * Exercises video ads from request to result: placements load for a time, a show puts an overlay
 * on screen and pauses the sound, and the callback reports Finished, Skipped or Failed on a later
 * frame. Tests of a show therefore request it, run frames of real seconds and then read the
 * results the fixture has collected. The service must be started and its placements given their
 * load time first, or the show fails. The remaining tests cover the network's record of ads, its
 * settings and the "ads" script command.
 */
#include "platform/services/ads/VideoAds.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ScriptCommands.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAutomation.h"
#include "tests/ads/AdsTestScene.h"

namespace {

using engine::AdMode;
using engine::AdNetwork;
using engine::Log;
using engine::Object;
using engine::ShowResult;
using engine::VideoAds;

class VideoAdsTest : public AdsTest {
protected:
    // Starts the service and waits until its placements have loaded.
    void StartService() {
        VideoAds::Initialize("test-game", false);
        // The 0.1 seconds beyond the load time leaves room for frame steps that do not add up
        // exactly.
        Run(kLoad + 0.1);
    }
    std::function<void(ShowResult)> Record() {
        // The callback holds a pointer to the fixture, so it must not be called after the test has
        // ended.
        return [this](ShowResult r) { results.push_back(r); };
    }
    static std::string Command(const std::vector<std::string>& args) {
        const engine::ScriptCommands::Command* ads = engine::ScriptCommands::FindCommand("ads");
        // The command answers with an empty string when it succeeds and with its usage line when
        // it refuses; a missing command gives a text that matches neither.
        return ads ? (*ads)(args) : "no ads command";
    }

    // In order of arrival, which can differ from the order of the requests: a refused show reports
    // before a video that is still running.
    std::vector<ShowResult> results;
};

TEST_F(VideoAdsTest, EveryResultOfAShowThroughTheModes) {
    enum class SetBy { Settings, ScriptCommand };
    enum class Player { Watches, ClosesEarly };
    struct Case {
        const char* what;
        const char* mode;
        SetBy setBy;
        Player player;
        bool ready;     // what IsReady reports before the show
        bool onScreen;  // whether the video is put on screen
        ShowResult result;
    };
    const Case cases[] = {
        {"ready, watched to the end", "ready", SetBy::Settings, Player::Watches, true, true, ShowResult::Finished},
        {"ready, closed by the player first", "ready", SetBy::ScriptCommand, Player::ClosesEarly, true, true,
         ShowResult::Skipped},
        {"offline: a cached placement looks ready but the show fails", "offline", SetBy::Settings, Player::Watches,
         true, false, ShowResult::Failed},
        {"offline from the script command", "offline", SetBy::ScriptCommand, Player::Watches, true, false,
         ShowResult::Failed},
        {"no ad ready", "notready", SetBy::Settings, Player::Watches, false, false, ShowResult::Failed},
        {"no ad ready from the script command", "notready", SetBy::ScriptCommand, Player::Watches, false, false,
         ShowResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets the fixture up once per test, not per row, so each row rebuilds the
        // world itself. The results belong to the fixture and outlive that, hence the clear.
        TearDown();
        SetUp();
        results.clear();
        if (c.setBy == SetBy::Settings) engine::Settings::Set("/ads/mode", c.mode);
        else ASSERT_EQ(Command({c.mode}), "");
        StartService();
        EXPECT_EQ(VideoAds::IsReady("levelopenrewardvideo"), c.ready);

        VideoAds::Show("levelopenrewardvideo", Record());
        // This holds for the failing rows too: a refusal is also delivered by a later frame.
        EXPECT_TRUE(results.empty()) << "the result never comes inside the call";
        EXPECT_EQ(Shown("video"), c.onScreen ? 1 : 0);
        EXPECT_EQ(engine::SoundManager::paused(), c.onScreen);
        if (c.player == Player::ClosesEarly) {
            Run(1.0);
            EXPECT_EQ(engine::UIAutomation::Click("/AdOverlay/Close"), "");
        }
        // Runs past the full video length even after an early close (1.0 + 3.2 seconds against 3),
        // so a second result at the video's natural end would show up in the count below.
        Run(kVideo + 0.2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
        EXPECT_EQ(Object::Find("/AdOverlay"), nullptr);
        EXPECT_FALSE(engine::SoundManager::paused());
    }
}

TEST_F(VideoAdsTest, APlacementIsReadyAgainOneLoadTimeAfterItsShowEnds) {
    StartService();
    VideoAds::Show("levelfinish", Record());
    EXPECT_FALSE(VideoAds::IsReady("levelfinish"));
    EXPECT_TRUE(VideoAds::IsReady("menutimer")) << "placements load apart";
    // The video ends after 3 seconds, so at 3.1 the new load has had only about 0.1 of its one
    // second.
    Run(kVideo + 0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(VideoAds::IsReady("levelfinish"));
    Run(kLoad + 0.1);
    EXPECT_TRUE(VideoAds::IsReady("levelfinish"));
}

TEST_F(VideoAdsTest, AShowFailsBeforeTheServiceStartsAndWhileAnotherAdIsOnScreen) {
    VideoAds::Show("levelfinish", Record());
    EXPECT_FALSE(VideoAds::IsReady("levelfinish"));
    // The failure needs a frame to arrive, as any result does.
    Run(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Failed);
    EXPECT_TRUE(Log::Contains("[VideoAds] placement \"levelfinish\" failed: the video service has not started"));

    results.clear();
    StartService();
    VideoAds::Show("levelfinish", Record());
    VideoAds::Show("opensecretcar", Record());
    // Far shorter than the video, so the one result here belongs to the refused second show; the
    // first show's result follows once its 3 seconds are over.
    Run(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Failed);
    EXPECT_TRUE(Log::Contains("[VideoAds] placement \"opensecretcar\" failed: another ad is on screen"));
    Run(kVideo);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], ShowResult::Finished);
}

TEST_F(VideoAdsTest, TheRecordOfAdsShownKeepsTheNewestOnly) {
    AdNetwork& network = AdNetwork::Get();
    // Enough shows to overrun the limit several times, with 7 more so that the count does not end
    // on a multiple of it.
    const size_t count = AdNetwork::kShownLimit * 3 + 7;
    for (size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(network.Show({"video", "ad " + std::to_string(i)}, 1.0f, nullptr));
        // Ends the ad without running any frames, so that the next Show finds the screen free.
        network.OverlayClosed(true);
    }
    const std::vector<AdNetwork::ShownAd>& shown = network.shown();
    ASSERT_LE(shown.size(), AdNetwork::kShownLimit);
    ASSERT_FALSE(shown.empty());
    // The record must be the tail of the sequence in order: with n entries kept, the first is ad
    // count - n and the last is ad count - 1.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].name, "ad " + std::to_string(count - shown.size() + i));
}

TEST_F(VideoAdsTest, TheDefaultPlacementComesFromTheSettings) {
    StartService();
    VideoAds::ShowDefault();
    ASSERT_EQ(Shown("video"), 1);
    EXPECT_EQ(AdNetwork::Get().shown()[0].name, "video");
    // Lets the first ad end, so that the second call stops for want of a placement and not because
    // an ad is on screen.
    Run(kVideo + 0.1);

    engine::Settings::Set("/ads/defaultVideoPlacement", "");
    VideoAds::ShowDefault();
    EXPECT_EQ(Shown("video"), 1);
    EXPECT_TRUE(Log::Contains("[VideoAds] no default placement"));
}

TEST_F(VideoAdsTest, AnAdOnScreenStaysThroughASceneChangeAndStillReportsItsResult) {
    Load("menu");
    // StartService is not called here: the menu scene's own ad components start the service, and
    // the placements still need their load time.
    Run(kLoad + 0.1);
    VideoAds::Show("levelfinish", Record());
    Load("level");
    EXPECT_NE(Object::Find("/AdOverlay"), nullptr);
    Run(kVideo + 0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Finished);
}

TEST_F(VideoAdsTest, TheOverlayTakesEveryPressAndItsCloseButtonSkips) {
    engine::EventSystem& events = engine::EventSystem::Install();
    Load("menu");
    int gamePresses = 0;
    const engine::Subscription counting =
        Object::Find("/Canvas/Pause")->GetComponent<engine::Button>()->onClick.Subscribe([&gamePresses] { ++gamePresses; });
    Run(kLoad + 0.1);
    const glm::vec2 middle(960, 540);
    events.PointerDown(middle);
    events.PointerUp(middle);
    // Proves that a press at this point reaches the game's button; without that, an unchanged
    // count under the ad would mean nothing.
    ASSERT_EQ(gamePresses, 1) << "the game's own button takes presses before the ad";

    VideoAds::Show("levelfinish", Record());
    events.PointerDown(middle);
    events.PointerUp(middle);
    Run(0.5);
    EXPECT_EQ(gamePresses, 1) << "the ad lies over the game";
    EXPECT_TRUE(results.empty());

    // The overlay exists only during a show, so the button's place is read now, and the press goes
    // to the centre of its rectangle.
    const engine::UIRect close = Object::Find("/AdOverlay/Close")->GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 onClose(close.x + close.width / 2, close.y + close.height / 2);
    events.PointerDown(onClose);
    events.PointerUp(onClose);
    Run(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Skipped);
}

TEST_F(VideoAdsTest, TheOverlayCountsDownTheRealSecondsLeft) {
    StartService();
    // Stops game time, so a countdown that ran on scaled time would stay at its first value.
    engine::Time::SetTimeScale(0.0f);
    VideoAds::Show("levelfinish", Record());
    Run(0.5);
    const auto* countdown = Object::Find("/AdOverlay/Countdown")->GetComponent<engine::Text>();
    // 2.5 of the 3 seconds are left and read as 3; one second later 1.5 are left and read as 2.
    EXPECT_EQ(countdown->text, "Ad ends in 3 s");
    Run(1.0);
    EXPECT_EQ(countdown->text, "Ad ends in 2 s");
    EXPECT_EQ(Object::Find("/AdOverlay/Title")->GetComponent<engine::Text>()->text, "Video ad \"levelfinish\"");
}

TEST_F(VideoAdsTest, BadAdSettingsAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* logged;
    };
    const Case cases[] = {
        {"/ads/mode", "sometimes", "[AdNetwork] settings /ads/mode is \"sometimes\", not \"ready\""},
        {"/ads/mode", 3, "[AdNetwork] settings /ads/mode is 3, not \"ready\""},
        {"/ads/loadSeconds", "soon", "[AdNetwork] settings /ads/loadSeconds is \"soon\", not a number of seconds"},
        {"/ads/videoSeconds", -3, "[AdNetwork] settings /ads/videoSeconds is -3, not a number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        TearDown();
        SetUp();
        // Drops the fixture's ad settings, so that the values checked below are the network's own
        // defaults: 8 seconds for a video, not the fixture's 3.
        engine::Settings::Set("/ads", nlohmann::json::object());
        engine::Settings::Set(c.pointer, c.value);
        // The network is fetched before the log is searched, since the complaint is expected once
        // it has read the settings.
        const AdNetwork& network = AdNetwork::Get();
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_EQ(network.mode(), AdMode::Ready);
        EXPECT_EQ(network.loadSeconds(), 1.0f);
        EXPECT_EQ(network.videoSeconds(), 8.0f);
    }
}

TEST_F(VideoAdsTest, TheAdsCommandRefusesAnUnknownMode) {
    EXPECT_EQ(Command({"sometimes"}), "usage: ads ready|notready|offline");
    EXPECT_EQ(Command({}), "usage: ads ready|notready|offline");
    // Neither refused call has changed the mode.
    EXPECT_EQ(AdNetwork::Get().mode(), AdMode::Ready);
    EXPECT_EQ(Command({"offline"}), "");
    EXPECT_EQ(AdNetwork::Get().mode(), AdMode::Offline);
}

}  // namespace
