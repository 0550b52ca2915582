/*
 * Handles the main menu's buttons and its idle video ads. Awake fetches the store identifiers that
 * the two store buttons later build their pages from. Start applies the first-launch handling,
 * resets the session's level count and starts the ad timer, which runs beside the buttons. Scene
 * changes go through LoadScene.
 */
#include "menu/Menu.h"

#include "ads/StorePages.h"
#include "ads/VideoAdsController.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "platform/vehicle/VehicleSettings.h"
#include "state/SceneLoader.h"

REGISTER_COMPONENT(Menu) {
    type.Method("RateUs", &Menu::RateUs)
        .Method("MoreGames", &Menu::MoreGames)
        .Method("PrivacyPolicy", &Menu::PrivacyPolicy)
        .Method("ManekenChoose", &Menu::ManekenChoose)
        .Method("DriveButton", &Menu::DriveButton);
}

void Menu::Awake() {
    compName = StorePages::CompanyId();
    appName = StorePages::ProductId();
}

void Menu::Start() {
    // A new player drives with the forgiving handling until they choose otherwise.
    if (engine::PlayerPrefs::GetInt("FirstLaunch", 1) == 1) {
        // A missing key reads as 1 and so counts as a first launch; the preset is applied at each
        // menu start while the key holds 1.
        engine::VehicleSettings::Get().SetBehaviourType(engine::BehaviourType::SemiArcade);
    }
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 0);
    StartSequence(IdleTimerAd());
}

engine::Sequence Menu::IdleTimerAd() {
    co_await engine::WaitRealSeconds(kFirstIdleAdSeconds);
    // The loop has no exit of its own: ads are tried about 60, 360, 660 seconds after the start,
    // whether or not the earlier ones were shown.
    while (true) {
        VideoAdsController::TryShowAd("menutimer");
        co_await engine::WaitRealSeconds(kIdleAdPeriodSeconds);
    }
}

void Menu::RateUs() {
    engine::Analytics::CustomEvent("MENU: rate us pressed");
    engine::WebLinks::Open(StorePages::AppPage(compName, appName));
}

void Menu::MoreGames() {
    engine::Analytics::CustomEvent("MENU: more games pressed");
    engine::WebLinks::Open(StorePages::DeveloperPage(compName));
}

void Menu::PrivacyPolicy() { engine::WebLinks::Open(engine::Settings::GetString("/privacyPolicyUrl", "")); }

void Menu::ManekenChoose() { LoadScene("ManekenChoose"); }

void Menu::DriveButton() { LoadScene("angar"); }

void Menu::LoadScene(const std::string& sceneName) {
    // Without a loader the press is logged and dropped, and the player stays in the menu.
    if (!SceneLoader::Instance) {
        engine::Log::Line("[Menu] no SceneLoader in the scene; " + sceneName + " is not loaded");
        return;
    }
    SceneLoader::Instance->LoadLevelByName(sceneName);
}
