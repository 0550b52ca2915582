#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/services/ads/ShowResult.h"

namespace engine {

// The video-ad service of the stand-in network: named placements that get
// ready after the service starts, and shows with a result. Main thread only.
class VideoAds : public EngineSystem {
public:
    // The service of the world; added to it on first use.
    static VideoAds& Get();

    // Starts the service for the video account's game identifier; every
    // placement is ready the network's load time (real seconds) later. An
    // empty identifier is refused with a log line; starting again changes nothing.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();

    // Whether a show of the placement would play now: the service started,
    // the placement loaded (again one load time after its last show ended),
    // and ads not set to 'not ready'. Offline, placements still report ready.
    static bool IsReady(const std::string& placement);

    // Shows the placement for the network's video time. onResult (may be
    // empty) gets Finished, Skipped, or Failed when the placement is not
    // ready, the network is offline or another ad is on screen, at the start
    // of a frame after this call. It may come after a scene change: capture
    // Refs, not raw pointers.
    static void Show(const std::string& placement, std::function<void(ShowResult)> onResult = {});
    // Shows the account's default placement (settings "/ads/defaultVideoPlacement"), no result awaited.
    static void ShowDefault();

    SystemOrder order() const override { return SystemOrder::VideoAds; }

private:
    bool initialized_ = false;
    double initializedAt_ = 0.0;  // real seconds since startup
    // Placements shown since the start: when each is loaded again (real seconds).
    std::map<std::string, double> reloadedAt_;
};

}  // namespace engine
