/*
 * Tests the ad script of the "menu" scene against the ad network's ready, not-ready and offline
 * modes: showing interstitials, loading the banner, keeping it across scenes and reporting empty
 * unit identifiers. Time passes only in the frames that Load and Run step, so a test waits for an
 * ad by running its duration plus a 0.1 second margin. Tests that loop over cases call TearDown
 * and SetUp themselves to give each pass a fresh world.
 */
#include "ads/BannerAdsScript.h"

#include "platform/audio/SoundManager.h"
#include "platform/services/ads/AdNetwork.h"
#include "tests/ads/AdsTestScene.h"

namespace {

using engine::AdMode;
using engine::AdNetwork;
using engine::Object;

class BannerAdsScriptTest : public AdsTest {};

TEST_F(BannerAdsScriptTest, InterstitialWrapperWithNothingLoadedShowsNothingAndRequestsANewOne) {
    struct Case {
        const char* what;
        AdMode mode;
        double wait;  // real seconds from the scene start to the wrapper call
    };
    // Loading takes 1.0 second, so 0.5 leaves the first request pending, while 2.0 gives it time
    // to end in the other two modes.
    const Case cases[] = {
        {"the first interstitial is still loading", AdMode::Ready, 0.5},
        {"no ad is ever ready", AdMode::NotReady, 2.0},
        {"offline: the load failed", AdMode::Offline, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Goes after SetUp, whose settings ask for ready ads, and before Load, whose first frame
        // starts the components that request them.
        AdNetwork::Get().SetMode(c.mode);
        Load("menu");
        Run(c.wait);
        // Makes sure the message expected below comes from this call.
        engine::Log::Clear();
        BannerAdsScript& ads = *BannerAdsScript::Instance;
        // Kept for comparing addresses; it must not be dereferenced once the wrapper has replaced
        // the ad.
        const engine::InterstitialAd* before = ads.interstitial.get();
        ads.InterstitialWrapper();
        EXPECT_TRUE(engine::Log::Contains("[BannerAdsScript] InterstitialWrapper()"));
        EXPECT_NE(ads.interstitial.get(), before) << "a new interstitial is requested";
        Run(0.1);
        EXPECT_EQ(Shown("interstitial"), 0);
        EXPECT_EQ(Object::Find("/AdOverlay"), nullptr);

        // Once ads are ready the next call's request loads, and the call after it shows it.
        AdNetwork::Get().SetMode(AdMode::Ready);
        ads.InterstitialWrapper();
        Run(kLoad + 0.1);
        ads.InterstitialWrapper();
        EXPECT_EQ(Shown("interstitial"), 1);
    }
}

TEST_F(BannerAdsScriptTest, LoadedInterstitialShowsOncePausingTheAudioUntilItCloses) {
    // Both starting states are needed: an ad that simply resumed the audio on closing would pass
    // with false and fail with true.
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "the game had paused its audio" : "the audio was playing");
        TearDown();
        SetUp();
        Load("menu");
        engine::SoundManager::SetPaused(pausedBefore);
        Run(kLoad + 0.1);
        BannerAdsScript::Instance->InterstitialWrapper();

        // An assertion rather than an expectation, because the next line indexes the first
        // element.
        ASSERT_EQ(AdNetwork::Get().shown().size(), 1u);
        EXPECT_EQ(AdNetwork::Get().shown()[0].name, "test-interstitial");
        Object* overlay = Object::Find("/AdOverlay");
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->activeInHierarchy());
        EXPECT_TRUE(engine::SoundManager::paused());
        // The interstitial that showed was replaced by a new one, still loading.
        EXPECT_FALSE(BannerAdsScript::Instance->interstitial->IsLoaded());

        Run(kInterstitial + 0.1);
        EXPECT_EQ(Object::Find("/AdOverlay"), nullptr);
        EXPECT_EQ(engine::SoundManager::paused(), pausedBefore);
        // The replacement needs 1.0 second to load and has had 2.1, so this also checks that it
        // does not show without another call.
        EXPECT_EQ(Shown("interstitial"), 1);
    }
}

TEST_F(BannerAdsScriptTest, BannerIsOnScreenOnceLoadedAndStaysAcrossScenes) {
    Load("menu");
    // One frame has run so far, far less than the load time.
    EXPECT_EQ(Object::Find("/AdBanner"), nullptr);
    Run(kLoad + 0.1);
    ASSERT_NE(Object::Find("/AdBanner/Strip"), nullptr);
    // Remembered to prove that the same script instance is still in place after both scene
    // changes.
    BannerAdsScript* first = BannerAdsScript::Instance;

    Load("level");
    Run(0.5);
    EXPECT_EQ(BannerAdsScript::Instance.get(), first);
    EXPECT_NE(Object::Find("/AdsManager"), nullptr);
    EXPECT_NE(Object::Find("/AdBanner/Strip"), nullptr);
    EXPECT_EQ(Object::Find("/VideoAds"), nullptr) << "the other ad components end with their scene";

    // The menu again: its second script gives way to the first, so no second banner stacks up.
    Load("menu");
    // Allows a full load time, so that a second banner, had one been requested, would be there for
    // Roots to count.
    Run(kLoad + 0.1);
    EXPECT_EQ(BannerAdsScript::Instance.get(), first);
    EXPECT_EQ(Roots("AdsManager"), 1);
    EXPECT_EQ(Roots("AdBanner"), 1);
    EXPECT_TRUE(engine::Log::Contains("[BannerAdsScript] one is kept across scenes already"));
}

TEST_F(BannerAdsScriptTest, NoBannerWhenNoAdIsReadyOrOffline) {
    for (AdMode mode : {AdMode::NotReady, AdMode::Offline}) {
        SCOPED_TRACE(mode == AdMode::NotReady ? "not ready" : "offline");
        TearDown();
        SetUp();
        AdNetwork::Get().SetMode(mode);
        Load("menu");
        // Three load times, so a missing banner cannot be put down to one that is merely late.
        Run(kLoad * 3);
        EXPECT_EQ(Object::Find("/AdBanner"), nullptr);
    }
    // SetUp clears the log on each pass, so this reads the messages of the last one, the offline
    // pass.
    EXPECT_TRUE(engine::Log::Contains("[AdNetwork] banner unit \"test-banner\" failed to load: no network"));
}

TEST_F(BannerAdsScriptTest, AgePopupAnswerRequestsTheBannerAgainInPlaceOfTheOldOne) {
    Load("menu");
    Run(kLoad + 0.1);
    BannerAdsScript::Instance->AgePopupAnswer(true);
    // The answer starts a new request, which needs its own load time. A count of one root
    // afterwards shows that the old banner was removed.
    Run(kLoad + 0.1);
    EXPECT_EQ(Roots("AdBanner"), 1);
    EXPECT_TRUE(BannerAdsScript::Instance->bannerV->onScreen());
}

TEST_F(BannerAdsScriptTest, MissingUnitIdentifiersAreLoggedAndNothingLoads) {
    // Overrides the identifiers from SetUp before the scene starts; the mode stays ready, so the
    // empty identifiers are what stops the loads.
    engine::Settings::Set("/ads/bannerUnitId", "");
    engine::Settings::Set("/ads/interstitialUnitId", "");
    Load("menu");
    Run(kLoad + 0.1);
    BannerAdsScript::Instance->InterstitialWrapper();
    EXPECT_EQ(Object::Find("/AdBanner"), nullptr);
    EXPECT_EQ(Shown("interstitial"), 0);
    EXPECT_TRUE(engine::Log::Contains("[AdNetwork] banner unit \"\" has no unit identifier"));
    EXPECT_TRUE(engine::Log::Contains("[AdNetwork] interstitial unit \"\" has no unit identifier"));
}

}  // namespace
