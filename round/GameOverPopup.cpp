/*
 * Shows the outcome of a drive and leads on to the next scene. ShowResult picks the look from the
 * active scene's name and, in a numbered level, records a pass before showing the text. The two
 * buttons hide the canvas around the popup and pass a scene name to SceneLoader; only the restart
 * asks for an ad first.
 */
#include "round/GameOverPopup.h"

#include <string>

#include "ads/VideoAdsController.h"
#include "ads/VideoAdsTimer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/Canvas.h"
#include "round/PopupManager.h"
#include "state/GameData.h"
#include "state/SceneLoader.h"

REGISTER_COMPONENT(GameOverPopup) {
    type.Field("FailedText", &GameOverPopup::FailedText)
        .Field("SuccessText", &GameOverPopup::SuccessText)
        .Field("MainBackground", &GameOverPopup::MainBackground)
        .Field("FreemodeBackground", &GameOverPopup::FreemodeBackground)
        .Method("RestartButton", &GameOverPopup::RestartButton)
        .Method("Back2GarageButton", &GameOverPopup::Back2GarageButton)
        .Method("ShowAd", &GameOverPopup::ShowAd)
        .Method("ShowResult", &GameOverPopup::ShowResult);
}

namespace {
// Decides by exact scene name, so every other scene, "test_angar" included, is treated as a
// numbered level here.
bool InFreeRide() {
    const std::string& scene = engine::SceneManager::Get().activeSceneName();
    return scene == "FREEMODE" || scene == "city";
}

void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GameOverPopup::ShowResult(bool success) {
    gameObject().SetActive(true);
    if (!InFreeRide()) {
        Show(FreemodeBackground, false);
        Show(MainBackground, true);
        if (success) {
            GameData::SetLevelPassed(engine::SceneManager::Get().activeSceneName());
            GameData::IncrementSuccessfullyPassedLevelCounter();
            // The count goes 1, 2, 3; at 3 it returns to 0, so the next prompt takes three more
            // passes. It restarts even when there is no PopupManager to show the prompt.
            if (GameData::SuccessfullyPassedLevelCounter() == kPassesPerRateUs) {
                GameData::SetSuccessfullyPassedLevelCounter(0);
                if (PopupManager::Instance) Show(PopupManager::Instance->RateUsPopup, true);
            }
        }
        Show(SuccessText, success);
        Show(FailedText, !success);
        return;
    }
    if (success) return;
    // A crash ends the free ride's timed ads for the rest of the scene.
    if (auto* adsTimer = engine::Object::FindObjectOfType<VideoAdsTimer>()) engine::Object::Destroy(&adsTimer->gameObject());
    Show(FreemodeBackground, true);
    Show(MainBackground, false);
}

void GameOverPopup::ShowAd() {
    // Without a remote value the default is true, so ads are on unless switched off remotely.
    if (!engine::RemoteSettings::GetBool("ShowAds", true)) return;
    VideoAdsController::TryShowAd(InFreeRide() ? "freemodecrash" : "levelfinish");
}

void GameOverPopup::RestartButton() {
    ShowAd();
    HideEnclosingCanvas();
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName("");
}

void GameOverPopup::Back2GarageButton() {
    HideEnclosingCanvas();
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName("angar 1");
}

void GameOverPopup::HideEnclosingCanvas() {
    // Switching off the canvas object takes everything under it along; if no canvas is found,
    // nothing is hidden.
    if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) canvas->gameObject().SetActive(false);
}
