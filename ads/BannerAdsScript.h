#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Settings.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/InterstitialAd.h"

// The banner at the top of the screen for the whole run and the interstitial
// ads that stand in when no video is ready. Kept across scene changes; the
// first one in the run is the one in charge.
class BannerAdsScript : public engine::Component {
public:
    // The live one; set when it is created, read as null once it is gone.
    static engine::Ref<BannerAdsScript> Instance;

    // The interstitial last requested; replaced after every show attempt.
    std::unique_ptr<engine::InterstitialAd> interstitial;
    // The banner ad unit identifier.
    std::string banner = engine::Settings::GetString("/ads/bannerUnitId", "");
    // The interstitial ad unit identifier.
    std::string adUnitId = engine::Settings::GetString("/ads/interstitialUnitId", "");
    // The banner on screen at the top.
    std::shared_ptr<engine::BannerView> bannerV;

    void Awake() override;
    void Start() override;

    // A new banner view for the unit banner, loaded; it replaces the one before.
    void RequestBanner();
    // A new interstitial for the unit adUnitId, loading.
    void RequestInterstitial();
    // Shows the interstitial if it has loaded, then requests a new one either way.
    void InterstitialWrapper();
    // The answer of the age popup: requests the banner and a new interstitial again (adult is not used).
    void AgePopupAnswer(bool adult);

private:
    // A second one of a later scene, removed with its object at once.
    bool duplicate_ = false;
};
