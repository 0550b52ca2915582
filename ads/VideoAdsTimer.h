#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// A video ad every timer seconds of real time, announced by a countdown
// banner for the last 5 seconds; pause and slow motion do not hold the count.
class VideoAdsTimer : public engine::Component {
public:
    static constexpr float kBannerSeconds = 5.0f;  // real seconds the countdown banner is up before the ad

    // Real seconds since the last timed ad.
    float time = 0.0f;
    // Real seconds between timed ads; 150 again whenever the scene starts.
    float timer = 150.0f;
    // The countdown on the banner.
    engine::Ref<engine::Text> timeText;
    // The countdown banner that announces the coming ad.
    engine::Ref<engine::Object> banner;

    void Start() override;
    void Update() override;

    // Shows the banner with the seconds left ("4.00").
    void ShowBanner();
    void HideBanner();
    // Starts the count again and, when "ShowAds" allows, shows the placement "videoadstimer".
    void ShowAd();
};
