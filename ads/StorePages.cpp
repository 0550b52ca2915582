/*
 * Builds store addresses by joining a base address from the settings with ids cut from the
 * application's names. The page methods insert their arguments as given, so callers pass ids
 * already stripped.
 */
#include "ads/StorePages.h"

#include <algorithm>

#include "platform/core/Settings.h"

namespace {

std::string Without(std::string text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return text;
}

std::string StoreAddress() { return engine::Settings::GetString("/store/address", "https://play.google.com"); }

}  // namespace

std::string StorePages::CompanyId() { return Without(engine::AppPaths::companyName(), ' '); }

// A product named "It's a Car" becomes "ItsaCar".
std::string StorePages::ProductId() { return Without(Without(engine::AppPaths::productName(), ' '), '\''); }

std::string StorePages::AppPage(const std::string& compName, const std::string& appName) {
    return StoreAddress() + "/store/apps/details?id=com." + compName + "." + appName;
}

std::string StorePages::DeveloperPage(const std::string& compName) {
    return StoreAddress() + "/store/apps/developer?id=" + compName;
}
