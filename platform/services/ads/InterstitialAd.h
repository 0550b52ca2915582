#pragma once

#include <string>

#include "platform/services/ads/AdLoad.h"

namespace engine {

// A full-screen ad of the stand-in network for one ad unit. It loads once
// (AdLoad) and shows once; a new ad is a new object.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

    void LoadAd();
    // Loaded and not shown yet.
    bool IsLoaded();
    // Puts the ad on screen for the interstitial time when it is loaded;
    // otherwise, or while another ad is on screen, only a log line.
    void Show();
    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
    AdLoad load_;
    bool shown_ = false;
};

}  // namespace engine
