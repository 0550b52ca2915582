/*
 * Builds the store address from the company and product names and, on a press, sends an analytics
 * event, stores the press and opens the page. Awake has to run before StorePage, since it fills
 * the two name parts of the id.
 */
#include "ads/rateUsButton.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"

REGISTER_COMPONENT(rateUsButton) { type.Method("RateUs", &rateUsButton::RateUs); }

namespace {
std::string Without(std::string text, char c) {
    // std::remove only moves the kept characters forward; erase then cuts off the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return text;
}
}  // namespace

void rateUsButton::Awake() {
    compName = Without(engine::AppPaths::companyName(), ' ');
    // A product name such as "Bob's Car" becomes "BobsCar".
    appName = Without(Without(engine::AppPaths::productName(), ' '), '\'');
}

std::string rateUsButton::StorePage() const {
    const std::string store = engine::Settings::GetString("/store/address", "https://play.google.com");
    return store + "/store/apps/details?id=com." + compName + "." + appName;
}

void rateUsButton::RateUs() {
    engine::Analytics::CustomEvent("RATE US panel pressed");
    // rateUsCheck reads this key when it is enabled and hides its object on the value 1.
    engine::PlayerPrefs::SetInt("rateUsPressed", 1);
    engine::WebLinks::Open(StorePage());
}
