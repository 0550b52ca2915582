/*
 * Covers the choice made for a placement: a ready video is shown, and without one the call logs
 * that fact and turns to the banner script for an interstitial, which appears only if it has
 * loaded. Loading a scene starts the services, and tests then run for kLoad seconds when they need
 * a loaded ad. What was shown is read from the shared ad network, and the path taken from the log.
 */
#include "ads/VideoAdsController.h"

#include "ads/BannerAdsScript.h"
#include "platform/services/ads/VideoAds.h"
#include "tests/ads/AdsTestScene.h"

namespace {

using engine::AdMode;
using engine::AdNetwork;
using engine::Log;

class VideoAdsControllerTest : public AdsTest {};

TEST_F(VideoAdsControllerTest, StartsTheVideoServiceWithTheGameIdentifierOfTheSettings) {
    // Checked before the load to show that the scene is what starts the service.
    EXPECT_FALSE(engine::VideoAds::isInitialized());
    Load("menu");
    EXPECT_TRUE(engine::VideoAds::isInitialized());
    EXPECT_TRUE(Log::Contains("[VideoAds] started for game \"test-game\""));
    EXPECT_FALSE(Log::Contains("test mode"));
}

TEST_F(VideoAdsControllerTest, AReadyVideoIsShownAndNoInterstitial) {
    Load("menu");
    Run(kLoad + 0.1);
    VideoAdsController::TryShowAd("choosemode");
    ASSERT_EQ(AdNetwork::Get().shown().size(), 1u);
    EXPECT_EQ(AdNetwork::Get().shown()[0].kind, "video");
    EXPECT_EQ(AdNetwork::Get().shown()[0].name, "choosemode");
    // Neither line may appear: the fallback must not be entered at all, even if it would have
    // shown nothing.
    EXPECT_FALSE(Log::Contains("Ads not ready"));
    EXPECT_FALSE(Log::Contains("InterstitialWrapper()"));
}

TEST_F(VideoAdsControllerTest, TwoCallsInARowWithNoVideoShowAtMostOneInterstitial) {
    struct Case {
        const char* what;
        double wait;  // real seconds from the scene start to the two calls
        int interstitials;
    };
    const Case cases[] = {
        {"the interstitial has loaded: the first call shows it, the second finds the new one loading", kLoad + 0.1, 1},
        {"nothing has loaded yet: neither call shows anything", kLoad / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is restarted by hand so that shown ads and log lines are counted for one
        // case only.
        TearDown();
        SetUp();
        // No video is ever ready (the service cannot start) while the interstitials load as usual.
        engine::Settings::Set("/ads/videoGameId", "");
        Load("menu");
        Run(c.wait);
        ASSERT_FALSE(engine::VideoAds::IsReady("menutimer"));
        VideoAdsController::TryShowAd("menutimer");
        VideoAdsController::TryShowAd("menutimer");
        Run(0.1);
        EXPECT_EQ(Shown("interstitial"), c.interstitials);
        EXPECT_EQ(Shown("video"), 0);
        // Each call logs this line once, so two of them show that the second call also looked for
        // a video and found none, even when only one interstitial appeared.
        int notReady = 0;
        for (const auto& line : Log::Captured()) notReady += line == "Ads not ready for placement 'menutimer'";
        EXPECT_EQ(notReady, 2);
    }
}

TEST_F(VideoAdsControllerTest, NoVideoAndNoBannerScriptLogsAndShowsNothing) {
    Load("freeride");
    // With no ad ready the call has to take the fallback, and this scene has no banner script to
    // answer it.
    AdNetwork::Get().SetMode(AdMode::NotReady);
    VideoAdsController::TryShowAd("levelfinish");
    Run(0.1);
    EXPECT_TRUE(AdNetwork::Get().shown().empty());
    EXPECT_TRUE(Log::Contains("Ads not ready for placement 'levelfinish'"));
    EXPECT_TRUE(Log::Contains("[VideoAdsController] no BannerAdsScript in the game"));
}

}  // namespace
