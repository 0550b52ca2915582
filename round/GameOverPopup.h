#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The end popup of a driving level and of the free rides: passed or failed,
// with restart and back to the garage. A pass in a numbered level is
// recorded in the saved progress, and every third pass brings the rate-us
// popup. Its object starts hidden; ShowResult shows it.
class GameOverPopup : public engine::Component {
public:
    static constexpr int kPassesPerRateUs = 3;

    engine::Ref<engine::Object> FailedText;
    engine::Ref<engine::Object> SuccessText;
    engine::Ref<engine::Object> MainBackground;      // the numbered levels' look
    engine::Ref<engine::Object> FreemodeBackground;  // the free rides' look

    // Shows the popup with the level passed or failed.
    void ShowResult(bool success);
    // Offers a video ad, then reloads the scene.
    void RestartButton();
    // Loads the customisation garage "angar 1", with no ad.
    void Back2GarageButton();
    // A video ad when the remote settings allow: "freemodecrash" in the free rides, "levelfinish" elsewhere.
    void ShowAd();

private:
    void HideEnclosingCanvas();
};
