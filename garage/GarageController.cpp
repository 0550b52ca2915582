/*
 * Runs the garage on foot, from looking at a car to leaving for the next scene. Awake collects the
 * parked cars and makes them display pieces, and OnEnable subscribes to the walking player's
 * events. A look shows or hides the stats; getting in goes through PlayerChoseCar, which stores
 * the car, to PlayerGetIn, which reads the stored name back to choose between the next scene and
 * the secret car's ad. The ad path also ends in LoadNextScene, whatever the ad's outcome.
 * StartEngineEpta and PlayerGetOut are registered by name and act on currCar.
 */
#include "garage/GarageController.h"

#include <string>

#include "ads/BannerAdsScript.h"
#include "damage/CarHealth.h"
#include "damage/CarManeken.h"
#include "damage/CarManekenLoad.h"
#include "garage/CarStats.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/VideoAds.h"
#include "platform/vehicle/player/CarEnterExit.h"
#include "state/SceneLoader.h"

engine::Ref<GarageController> GarageController::Instance;

// The cars list, currCar and Instance are not registered, because the code fills them at run time.
REGISTER_COMPONENT(GarageController) {
    type.Field("TPSCanvas", &GarageController::TPSCanvas)
        .Field("realisticCarCanvas", &GarageController::realisticCarCanvas)
        .Field("MissionText", &GarageController::MissionText)
        .Field("CarMarkText", &GarageController::CarMarkText)
        .Field("GetInButton", &GarageController::GetInButton)
        .Field("GetOutButton", &GarageController::GetOutButton)
        .Field("CarContainer", &GarageController::CarContainer)
        .Field("TPSControls", &GarageController::TPSControls)
        .Field("Controls", &GarageController::Controls)
        .Field("CarStatsWindow", &GarageController::CarStatsWindow)
        .Field("Dashboard", &GarageController::Dashboard)
        .Field("PauseBtn", &GarageController::PauseBtn)
        .Field("Acceleration", &GarageController::Acceleration)
        .Field("Control", &GarageController::Control)
        .Field("TopSpeed", &GarageController::TopSpeed)
        .Field("MissionAnim", &GarageController::MissionAnim)
        .Field("player", &GarageController::player)
        .Method("PlayerGetIn", &GarageController::PlayerGetIn)
        .Method("ShowRewardedAd", &GarageController::ShowRewardedAd)
        .Method("StartEngineEpta", &GarageController::StartEngineEpta)
        .Method("PlayerGetOut", &GarageController::PlayerGetOut)
        .Method("CloseUI", &GarageController::CloseUI);
}

namespace {
// Lets the callers below skip the null check for interface objects that a scene leaves unset.
void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GarageController::Awake() {
    Instance = this;
    if (CarContainer) {
        for (engine::CarController* car : CarContainer->GetComponentsInChildren<engine::CarController>()) {
            cars.emplace_back(&car->gameObject());
        }
    }
    // Parked cars are only looked at and sat in: no damage, no dummy at the wheel.
    for (engine::Object* car : cars) {
        // No null check is needed, since each entry was added through its own CarController.
        car->GetComponent<engine::CarController>()->useDamage = false;
        // The health component is removed altogether, while the seats below are only disabled.
        if (auto* health = car->GetComponent<CarHealth>()) engine::Object::Destroy(health);
        // The seat would put the chosen dummy back when the scene starts.
        for (CarManekenLoad* seat : car->GetComponentsInChildren<CarManekenLoad>(true)) seat->SetEnabled(false);
        for (CarManeken* dummy : car->GetComponentsInChildren<CarManeken>(true)) Show(dummy->Maneken, false);
        // PlayerGetOut uses this component to let the player out; a car that already has one keeps
        // it.
        if (!car->GetComponent<engine::CarEnterExit>()) car->AddComponent<engine::CarEnterExit>();
    }
}

void GarageController::OnEnable() {
    if (!player) {
        engine::Log::Line("[GarageController] no walking player: nothing to look at cars or get in");
        return;
    }
    // The callbacks capture a bare this, so the subscriptions are kept as members for OnDisable to
    // drop. Without a player none is made, and resetting them is all that OnDisable has to do.
    lookedAtCar_ = player->lookedAtCar.Subscribe([this](engine::Object& car) { ShowGUI(car); });
    lookedAway_ = player->lookedAway.Subscribe([this] { HideGUI(); });
    gotIn_ = player->gotIn.Subscribe([this](engine::Object& car) { PlayerChoseCar(car); });
}

void GarageController::OnDisable() {
    lookedAtCar_.Reset();
    lookedAway_.Reset();
    gotIn_.Reset();
}

void GarageController::ShowGUI(engine::Object& car) {
    Show(CarStatsWindow, true);
    if (GetInButton) {
        // The button works only while a car is looked at: it grows to one and a half times its
        // size here, and HideGUI undoes both changes.
        GetInButton->interactable = true;
        GetInButton->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    }
    // The look ray meets a body panel or a wheel; the stats sit on the car itself.
    const CarStats* stats = car.GetComponentInParent<CarStats>();
    // A car without CarStats still gets the window and the button, but the bars and the name keep
    // what they last showed.
    if (!stats) return;
    if (Acceleration) Acceleration->fillAmount = stats->AccelValue;
    if (Control) Control->fillAmount = stats->ControlValue;
    if (TopSpeed) TopSpeed->fillAmount = stats->TopSpeedValue;
    if (CarMarkText) CarMarkText->text = stats->CarName;
}

void GarageController::HideGUI() {
    if (GetInButton) {
        GetInButton->interactable = false;
        GetInButton->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Show(CarStatsWindow, false);
    if (MissionText) MissionText->text = kSelectCarMission;
}

// Unlike ShowGUI, this looks for the controller on the object itself and not on its parents, so
// the event has to pass the car's root object. The name must be saved before PlayerGetIn runs,
// because PlayerGetIn decides by the saved "carName" and not by currCar.
void GarageController::PlayerChoseCar(engine::Object& car) {
    currCar = car.GetComponent<engine::CarController>();
    engine::PlayerPrefs::SetString("carName", car.name);
    PlayerGetIn();
}

void GarageController::PlayerGetIn() {
    engine::Analytics::CustomEvent("player entered the car");
    engine::PlayerPrefs::SetInt("FirstLaunch", 0);
    Show(TPSCanvas, false);
    CloseUI();
    // With "sedan" saved, the next scene loads at once; with "hidden", the ad step comes first. A
    // missing name reads as empty and counts as an ordinary car.
    if (engine::PlayerPrefs::GetString("carName", "") != kSecretCar) {
        LoadNextScene();
    } else {
        ShowRewardedAd();
    }
}

void GarageController::ShowRewardedAd() {
    // Ads count as on unless the remote settings say otherwise. When they are off, the player goes
    // straight on; when they are on but no video is ready, the interstitial wrapper is called, if
    // there is a banner script, and the scene load follows without waiting for a result.
    if (engine::RemoteSettings::GetBool("ShowAds", true)) {
        if (engine::VideoAds::IsReady(kSecretCarPlacement)) {
            // The result can arrive after this controller is gone, so the callback holds a Ref and
            // tests it before use instead of capturing a bare this.
            engine::Ref<GarageController> self = this;
            engine::VideoAds::Show(kSecretCarPlacement, [self](engine::ShowResult result) {
                if (self) self->HandleShowResult(result);
            });
            // Leaving here keeps the scene from loading while the video plays; HandleShowResult
            // loads it afterwards.
            return;
        }
        engine::Log::Line(std::string("Ads not ready for placement '") + kSecretCarPlacement + "'");
        if (BannerAdsScript::Instance) BannerAdsScript::Instance->InterstitialWrapper();
    }
    LoadNextScene();
}

// The result is ignored on purpose of the flow: a skipped or failed ad leads to the next scene
// just as a finished one does.
void GarageController::HandleShowResult(engine::ShowResult) { LoadNextScene(); }

void GarageController::LoadNextScene() {
    // Without a loader the player stays in this scene, with the walking interface already hidden
    // by PlayerGetIn.
    if (!SceneLoader::Instance) {
        engine::Log::Line("[GarageController] no scene loader: the garage stays");
        return;
    }
    SceneLoader::Instance->LoadNextScene();
}

void GarageController::StartEngineEpta() {
    if (MissionAnim) MissionAnim->gameObject().SetActive(true);
    // With no car chosen, the mission line and the controls still change, but no engine starts.
    if (currCar) currCar->StartEngine();
    if (MissionAnim) MissionAnim->SetTrigger("MissionChange");
    if (MissionText) MissionText->text = kPrepareCarMission;
    Show(Controls, true);
    Show(Dashboard, true);
}

void GarageController::PlayerGetOut() {
    // Back on foot the player looks at the cars again, so their stats and the mission line come back too.
    Show(TPSCanvas, true);
    Show(PauseBtn, true);
    if (CarMarkText) CarMarkText->gameObject().SetActive(true);
    Show(TPSControls, true);
    if (currCar) {
        // The dummy is hidden again, as Awake did for the parked cars, so the car left behind has
        // nobody at the wheel.
        if (CarManeken* dummy = CarManeken::Of(currCar->gameObject())) Show(dummy->Maneken, false);
        if (auto* door = currCar->GetComponent<engine::CarEnterExit>()) door->Exit();
    }
    // Cleared only now, because hiding the dummy and leaving through the door both need the car.
    currCar = nullptr;
    if (GetInButton) GetInButton->gameObject().SetActive(true);
    if (GetOutButton) GetOutButton->gameObject().SetActive(false);
    Show(Dashboard, false);
}

// Hides the walking interface and its controls; PlayerGetOut is the counterpart that shows both
// again.
void GarageController::CloseUI() {
    Show(TPSCanvas, false);
    Show(TPSControls, false);
}
