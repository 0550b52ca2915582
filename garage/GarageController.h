#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/services/ads/ShowResult.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/player/WalkingPlayer.h"

// The walk-around garage "angar": the player walks among the parked cars as a
// third-person character. Looking at a car shows its name and rating bars;
// getting in saves its object name under "carName" and moves on to the next
// scene of the build, the customisation garage. The car named "hidden" is the
// secret car: getting into it first plays a video ad (when ads are on).
class GarageController : public engine::Component {
public:
    static constexpr const char* kSecretCar = "hidden";
    static constexpr const char* kSecretCarPlacement = "opensecretcar";
    static constexpr const char* kSelectCarMission = "SELECT CAR FOR TEST";
    static constexpr const char* kPrepareCarMission = "PREPARE CAR FOR TEST";

    engine::Ref<engine::Object> TPSCanvas;           // the walking player's interface
    engine::Ref<engine::Object> realisticCarCanvas;  // not used by the garage itself
    engine::Ref<engine::Text> MissionText;           // the mission line at the top
    engine::Ref<engine::Text> CarMarkText;           // the name of the car looked at
    engine::Ref<engine::Button> GetInButton;
    engine::Ref<engine::Button> GetOutButton;
    engine::Ref<engine::Object> CarContainer;        // parent of every parked car
    std::vector<engine::Ref<engine::Object>> cars;   // every car under CarContainer, found when created
    engine::Ref<engine::CarController> currCar;      // the car being entered; none while walking
    static engine::Ref<GarageController> Instance;
    engine::Ref<engine::Object> TPSControls;         // the walking player's on-screen controls
    engine::Ref<engine::Object> Controls;            // the car's driving controls
    engine::Ref<engine::Object> CarStatsWindow;      // the car's name and rating bars
    engine::Ref<engine::Object> Dashboard;
    engine::Ref<engine::Object> PauseBtn;
    engine::Ref<engine::UIImage> Acceleration;       // rating bars, filled from the left
    engine::Ref<engine::UIImage> Control;
    engine::Ref<engine::UIImage> TopSpeed;
    engine::Ref<engine::Animator> MissionAnim;       // animates the mission line
    engine::Ref<engine::WalkingPlayer> player;       // the walking player whose look test and get-in it hears

    // Shows the stats of the car the look ray met (car: the object met, or one under the car).
    void ShowGUI(engine::Object& car);
    // Hides the stats and sets the mission line back to choosing a car.
    void HideGUI();
    // The car has been chosen: "FirstLaunch" 0, the walking interface gone, on to the next scene (or the secret car's ad).
    void PlayerGetIn();
    // The secret car's video ad, then the next scene whatever its result; no ad when "ShowAds" is off.
    void ShowRewardedAd();
    void HandleShowResult(engine::ShowResult result);
    void StartEngineEpta();
    void PlayerGetOut();
    void CloseUI();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The walking player's get-in: the car's controller becomes currCar and its name "carName".
    void PlayerChoseCar(engine::Object& car);
    void LoadNextScene();

    engine::Subscription lookedAtCar_;
    engine::Subscription lookedAway_;
    engine::Subscription gotIn_;
};
