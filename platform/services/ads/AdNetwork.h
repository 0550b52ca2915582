#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/services/ads/AdMode.h"
#include "platform/services/ads/ShowResult.h"

namespace engine {

class AdOverlay;
class BannerView;

// The stand-in ad network that the banner, interstitial and video services
// share, since no real one is reachable: its mode (settings "/ads/mode",
// "ready" unless told otherwise, and the script command
// `ads ready|notready|offline`), how long loads and shows take, and the one
// full-screen ad on screen at a time. An ad on screen is a canvas above
// everything ("/AdOverlay") with a countdown and a close button; it pauses the
// game's audio while it shows and runs on real time, so pausing the game does
// not hold it. Main thread only.
class AdNetwork : public EngineSystem {
public:
    // One ad put on screen.
    struct ShownAd {
        std::string kind;  // "interstitial" or "video"
        std::string name;  // the interstitial's unit identifier or the video placement
    };

    // The network of the world; added to it on first use, reading the settings then.
    static AdNetwork& Get();

    AdNetwork();

    AdMode mode() const { return mode_; }
    void SetMode(AdMode mode);
    // "ready", "notready" or "offline"; false for any other word.
    static bool ParseMode(const std::string& word, AdMode& out);

    // Real seconds a banner, an interstitial or a video placement takes to load ("/ads/loadSeconds").
    float loadSeconds() const { return loadSeconds_; }
    // Real seconds an interstitial stays up before it closes by itself ("/ads/interstitialSeconds").
    float interstitialSeconds() const { return interstitialSeconds_; }
    // Real seconds a video runs before it ends by itself ("/ads/videoSeconds").
    float videoSeconds() const { return videoSeconds_; }

    // Puts an ad on screen for seconds of real time. When it closes, done (may
    // be empty) gets Finished if it ran to the end and Skipped if the player
    // closed it first, at the start of the next frame. False, with a log line
    // and no call of done, while another ad is on screen.
    bool Show(const ShownAd& ad, float seconds, std::function<void(ShowResult)> done);
    // Hands result to done at the start of the next frame, never inside the
    // call that caused it (a show that failed).
    void Report(std::function<void(ShowResult)> done, ShowResult result);
    bool showing() const { return onScreen_; }
    // The newest kShownLimit ads put on screen in this world, oldest first.
    const std::vector<ShownAd>& shown() const { return shown_; }
    // An ad every few minutes of play; a long session must not grow the record for ever.
    static constexpr size_t kShownLimit = 100;

    // Puts the banner on screen once it has loaded; it is looked at every frame while it lives.
    void Watch(const std::shared_ptr<BannerView>& banner);

    // From the overlay: it closed, having run to its end or not.
    void OverlayClosed(bool ranToEnd);

    SystemOrder order() const override { return SystemOrder::Ads; }
    // Delivers results, shows banners that have loaded.
    void BeginFrame() override;
    void OnWorldReset() override;

private:
    struct Pending {
        std::function<void(ShowResult)> done;
        ShowResult result;
    };

    // Takes the overlay down and lets the audio go on.
    void EndShow();

    AdMode mode_ = AdMode::Ready;
    float loadSeconds_ = 1.0f;
    float interstitialSeconds_ = 5.0f;
    float videoSeconds_ = 8.0f;
    Ref<AdOverlay> overlay_;
    bool onScreen_ = false;
    std::function<void(ShowResult)> done_;  // of the ad on screen
    bool audioWasPaused_ = false;           // before the ad on screen paused it
    std::vector<Pending> pending_;
    std::vector<ShownAd> shown_;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace engine
