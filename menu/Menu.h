#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The main menu: its buttons open the walk-around garage, the dummy choice,
// the game's store page, the maker's store page and the privacy policy. While
// the player stays in the menu it offers a video ad after a minute and then
// every five minutes of real time.
class Menu : public engine::Component {
public:
    std::string compName;  // the company name without spaces; set when created
    std::string appName;   // the product name without spaces and apostrophes; set when created

    // Real seconds from the menu's start to the first idle ad, and between the later ones.
    static constexpr double kFirstIdleAdSeconds = 60.0;
    static constexpr double kIdleAdPeriodSeconds = 300.0;

    void Awake() override;
    void Start() override;

    // Opens the game's page in the store.
    void RateUs();
    // Opens the maker's page in the store.
    void MoreGames();
    // Opens the privacy policy (settings "/privacyPolicyUrl").
    void PrivacyPolicy();
    // Loads the dummy choice "ManekenChoose".
    void ManekenChoose();
    // Loads the walk-around garage "angar".
    void DriveButton();

private:
    void LoadScene(const std::string& sceneName);
    engine::Sequence IdleTimerAd();
};
