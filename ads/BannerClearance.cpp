/*
 * Sets the canvas's top inset anew on each update, so the space opens when the banner appears and
 * closes when the banner or its BannerAdsScript is gone.
 */
#include "ads/BannerClearance.h"

#include "ads/BannerAdsScript.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"

REGISTER_COMPONENT(BannerClearance) {}

void BannerClearance::Update() {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    const BannerAdsScript* ads = BannerAdsScript::Instance.get();
    const bool bannerShown = ads && ads->bannerV && ads->bannerV->onScreen();
    canvas->topInset = bannerShown ? engine::BannerView::kHeight : 0.0f;
}
