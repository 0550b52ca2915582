#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Settings.h"

// Starts the video-ad service when its scene starts, and shows the video of a
// placement or, when none is ready, the interstitial.
class VideoAdsController : public engine::Component {
public:
    // The service's test mode; always off once the scene has started.
    bool testMode = false;
    // The game identifier of the video-ad account.
    std::string gameId = engine::Settings::GetString("/ads/videoGameId", "");

    void Start() override;

    // Shows the placement's video when it is ready (no result awaited), else
    // logs and asks BannerAdsScript for its interstitial. Does not look at
    // "ShowAds": the callers that honour it test it first.
    static void TryShowAd(const std::string& placement);
};
