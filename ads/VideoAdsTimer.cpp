/*
 * Adds up unscaled frame time and tries to show an ad each time the sum reaches timer. Update
 * drives the cycle: ShowBanner refreshes the countdown on every frame of the last kBannerSeconds,
 * then ShowAd hides it and zeroes the sum for the next round.
 */
#include "ads/VideoAdsTimer.h"

#include <cstdio>

#include "ads/VideoAdsController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/RemoteSettings.h"

void VideoAdsTimer::Start() {
    if (!banner || !timeText) {
        engine::Log::Line("[VideoAdsTimer] " + gameObject().path() +
                          " has no banner or no timeText; the ads come without a countdown");
    }
    HideBanner();
    timer = 150.0f;
}

void VideoAdsTimer::Update() {
    time += engine::Time::unscaledDeltaTime();
    // With timer at 150 the banner comes up once time reaches 145, and the text is rewritten on
    // each frame after that.
    if (timer - time <= kBannerSeconds) ShowBanner();
    if (time >= timer) ShowAd();
}

void VideoAdsTimer::ShowBanner() {
    if (banner && !banner->activeSelf()) banner->SetActive(true);
    const float left = timer - time;
    char shown[32];
    // A frame can overshoot the end: time 150.02 leaves -0.02, which is shown as 0.00.
    std::snprintf(shown, sizeof shown, "%.2f", left < 0.0f ? 0.0f : left);
    if (timeText) timeText->text = shown;
}

void VideoAdsTimer::HideBanner() {
    if (banner) banner->SetActive(false);
    if (timeText) timeText->text.clear();
}

void VideoAdsTimer::ShowAd() {
    // Zeroed before "ShowAds" is looked at; with ads switched off, time would otherwise stay past
    // timer and ShowAd would run on every frame.
    time = 0.0f;
    HideBanner();
    if (engine::RemoteSettings::GetBool("ShowAds", true)) VideoAdsController::TryShowAd("videoadstimer");
}

REGISTER_COMPONENT(VideoAdsTimer) {
    type.Field("timeText", &VideoAdsTimer::timeText)
        .Field("banner", &VideoAdsTimer::banner)
        .Method("ShowBanner", &VideoAdsTimer::ShowBanner)
        .Method("HideBanner", &VideoAdsTimer::HideBanner)
        .Method("ShowAd", &VideoAdsTimer::ShowAd);
}
