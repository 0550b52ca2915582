#include "ads/BannerAdsScript.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<BannerAdsScript> BannerAdsScript::Instance;

void BannerAdsScript::Awake() {
    // A scene holding one is loaded again later: the first keeps the banner
    // and the interstitial, so that no second banner stacks on top, and the
    // twin object that would have lived across scenes with it goes.
    if (Instance && Instance.get() != this) {
        engine::Log::Line("[BannerAdsScript] one is kept across scenes already; " + gameObject().path() +
                          " is removed");
        duplicate_ = true;
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().DontDestroyOnLoad();
}

void BannerAdsScript::Start() {
    if (duplicate_) return;
    RequestBanner();
    RequestInterstitial();
}

void BannerAdsScript::RequestBanner() {
    bannerV = engine::BannerView::Create(banner);
    bannerV->LoadAd();
}

void BannerAdsScript::RequestInterstitial() {
    interstitial = std::make_unique<engine::InterstitialAd>(adUnitId);
    interstitial->LoadAd();
}

void BannerAdsScript::InterstitialWrapper() {
    engine::Log::Line("[BannerAdsScript] InterstitialWrapper()");
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    RequestInterstitial();
}

void BannerAdsScript::AgePopupAnswer(bool adult) {
    RequestBanner();
    RequestInterstitial();
}

REGISTER_COMPONENT(BannerAdsScript) {
    type.Field("banner", &BannerAdsScript::banner)
        .Field("adUnitId", &BannerAdsScript::adUnitId)
        .Method("RequestBanner", &BannerAdsScript::RequestBanner)
        .Method("RequestInterstitial", &BannerAdsScript::RequestInterstitial)
        .Method("InterstitialWrapper", &BannerAdsScript::InterstitialWrapper)
        .Method("AgePopupAnswer", &BannerAdsScript::AgePopupAnswer);
}
