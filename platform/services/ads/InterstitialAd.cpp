/*
 * Passes loading to AdLoad and display to the shared AdNetwork, with a single flag that keeps a
 * shown ad from counting as loaded.
 */
#include "platform/services/ads/InterstitialAd.h"

#include "platform/core/Log.h"
#include "platform/services/ads/AdNetwork.h"

namespace engine {

void InterstitialAd::LoadAd() { load_.Begin(unitId_, "interstitial unit \"" + unitId_ + "\""); }

bool InterstitialAd::IsLoaded() { return !shown_ && load_.Poll() == AdLoad::State::Loaded; }

void InterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::Line("[AdNetwork] interstitial unit \"" + unitId_ + "\" is not loaded; nothing is shown");
        return;
    }
    AdNetwork& network = AdNetwork::Get();
    // The flag takes the network's answer, so a refused show can be tried again.
    shown_ = network.Show({"interstitial", unitId_}, network.interstitialSeconds(), nullptr);
}

}  // namespace engine
