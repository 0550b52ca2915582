/*
 * Initializes the video-ad service at scene start and answers static show requests: a ready
 * placement plays its video, otherwise the request passes to the interstitial held by
 * BannerAdsScript.
 */
#include "ads/VideoAdsController.h"

#include "ads/BannerAdsScript.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ads/VideoAds.h"

void VideoAdsController::Start() {
    testMode = false;
    engine::VideoAds::Initialize(gameId, testMode);
}

void VideoAdsController::TryShowAd(const std::string& placement) {
    if (engine::VideoAds::IsReady(placement)) {
        engine::VideoAds::Show(placement);
        return;
    }
    engine::Log::Line("Ads not ready for placement '" + placement + "'");
    // Instance is set in BannerAdsScript::Awake, so it is null until such a component has woken in
    // this run.
    if (!BannerAdsScript::Instance) {
        engine::Log::Line("[VideoAdsController] no BannerAdsScript in the game; no interstitial is shown");
        return;
    }
    // This shows an interstitial only if one has finished loading; either way the next one is
    // requested.
    BannerAdsScript::Instance->InterstitialWrapper();
}

REGISTER_COMPONENT(VideoAdsController) {
    type.Field("gameId", &VideoAdsController::gameId);
}
