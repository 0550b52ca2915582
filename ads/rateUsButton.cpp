/*
 * Takes both ids from StorePages in Awake, so StorePage gives a usable address only after that.
 */
#include "ads/rateUsButton.h"

#include "ads/StorePages.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"

REGISTER_COMPONENT(rateUsButton) { type.Method("RateUs", &rateUsButton::RateUs); }

void rateUsButton::Awake() {
    compName = StorePages::CompanyId();
    appName = StorePages::ProductId();
}

std::string rateUsButton::StorePage() const { return StorePages::AppPage(compName, appName); }

void rateUsButton::RateUs() {
    engine::Analytics::CustomEvent("RATE US panel pressed");
    // Stored before the link opens, so the press is remembered whatever becomes of the opening.
    engine::PlayerPrefs::SetInt("rateUsPressed", 1);
    engine::WebLinks::Open(StorePage());
}
