/*
 * Decides whether a video placement can play, hands the show to AdNetwork and passes the result
 * back. Readiness is worked out from timestamps at each query: the service's start time serves
 * placements not shown yet, and an entry in reloadedAt_ replaces it once a show begins. Initialize
 * has to come first, since a show before it ends as Failed.
 */
#include "platform/services/ads/VideoAds.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/ads/AdNetwork.h"

namespace engine {

VideoAds& VideoAds::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<VideoAds>()) return *existing;
    auto made = std::make_unique<VideoAds>();
    VideoAds* ads = made.get();
    world.AddSystem(std::move(made));
    return *ads;
}

void VideoAds::Initialize(const std::string& gameId, bool testMode) {
    VideoAds& self = Get();
    if (self.initialized_) return;
    if (gameId.empty()) {
        Log::Line("[VideoAds] no game identifier (see \"ads\" in settings.json); the video service stays off");
        return;
    }
    self.initialized_ = true;
    self.initializedAt_ = Time::realtimeSinceStartup();
    Log::Line("[VideoAds] started for game \"" + gameId + "\"" + (testMode ? " in test mode" : ""));
}

bool VideoAds::isInitialized() { return Get().initialized_; }

bool VideoAds::IsReady(const std::string& placement) {
    const VideoAds& self = Get();
    const AdNetwork& network = AdNetwork::Get();
    if (!self.initialized_ || network.mode() == AdMode::NotReady) return false;
    const auto it = self.reloadedAt_.find(placement);
    // With a load time of 2 and a start at 10, a placement not shown yet is ready at 12; one whose
    // show ended at 50 is ready at 52.
    const double readyAt = it != self.reloadedAt_.end() ? it->second : self.initializedAt_ + network.loadSeconds();
    return Time::realtimeSinceStartup() >= readyAt;
}

void VideoAds::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    AdNetwork& network = AdNetwork::Get();
    std::string failure;
    // The first failing test supplies the logged reason. Offline needs its own test because
    // IsReady ignores it.
    if (!isInitialized()) failure = "the video service has not started";
    else if (!IsReady(placement)) failure = "no ad is ready";
    else if (network.mode() == AdMode::Offline) failure = "no network";
    else if (network.showing()) failure = "another ad is on screen";
    if (!failure.empty()) {
        Log::Line("[VideoAds] placement \"" + placement + "\" failed: " + failure);
        // The failure goes through the network instead of a direct call, so onResult does not run
        // inside Show.
        network.Report(std::move(onResult), ShowResult::Failed);
        return;
    }
    // Not ready again until one load time after this show has ended.
    Get().reloadedAt_[placement] = std::numeric_limits<double>::infinity();
    // The lambda holds copies because it outlives this call. It sets the reload time before
    // calling onResult, so a callback that asks IsReady already gets the new answer.
    network.Show({"video", placement}, network.videoSeconds(), [placement, onResult](ShowResult result) {
        Get().reloadedAt_[placement] = Time::realtimeSinceStartup() + AdNetwork::Get().loadSeconds();
        Log::Line("[VideoAds] placement \"" + placement + "\" " + ShowResultName(result));
        if (onResult) onResult(result);
    });
}

void VideoAds::ShowDefault() {
    const std::string placement = Settings::GetString("/ads/defaultVideoPlacement", "");
    if (placement.empty()) {
        Log::Line("[VideoAds] no default placement (see \"ads\" in settings.json); nothing is shown");
        return;
    }
    Show(placement);
}

}  // namespace engine
