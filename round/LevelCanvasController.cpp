/*
 * Brings the driving HUD up in stages and takes it down when the level ends. Start hides the parts
 * and subscribes to the player's cars; StartEngineCountdown shows the first group and starts
 * ShowFullHud, which waits before showing the rest and starting the level timer. A wreck reaches
 * RoundLost, which hides the HUD and opens the failed popup. The active scene's name decides which
 * parts belong.
 */
#include "round/LevelCanvasController.h"

#include <string>

#include "damage/CarHealth.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/controls/DrivingControls.h"
#include "round/CarContainer.h"
#include "round/GameOverPopup.h"
#include "round/LevelTimer.h"
#include "round/PopupManager.h"

engine::Ref<LevelCanvasController> LevelCanvasController::UIManager;
engine::Ref<engine::Object> LevelCanvasController::Instance;

REGISTER_COMPONENT(LevelCanvasController) {
    type.Field("DashBoard", &LevelCanvasController::DashBoard)
        .Field("ControlButtons", &LevelCanvasController::ControlButtons)
        .Field("CarHP", &LevelCanvasController::CarHP)
        .Field("ResetCarButton", &LevelCanvasController::ResetCarButton)
        .Field("ChangeCameraButton", &LevelCanvasController::ChangeCameraButton)
        .Field("PauseButton", &LevelCanvasController::PauseButton)
        .Field("PausePanel", &LevelCanvasController::PausePanel)
        .Field("LevelTimer", &LevelCanvasController::LevelTimer)
        .Field("WrongWaySign", &LevelCanvasController::WrongWaySign)
        .Field("AdsTimer", &LevelCanvasController::AdsTimer)
        .Method("StartEngineCountdown", &LevelCanvasController::StartEngineCountdown)
        .Method("DisableUIAfterTriggerEnter", &LevelCanvasController::DisableUIAfterTriggerEnter);
}

namespace {
std::string Scene() { return engine::SceneManager::Get().activeSceneName(); }
bool InTestDrive() { return Scene() == "test_angar"; }
bool InFreeRideOrTestDrive() {
    const std::string scene = Scene();
    return scene == "FREEMODE" || scene == "city" || scene == "test_angar";
}

void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void LevelCanvasController::Awake() {
    Instance = &gameObject();
    UIManager = this;
}

void LevelCanvasController::Start() {
    for (engine::Object* part : {DashBoard.get(), ControlButtons.get(), CarHP.get(), ResetCarButton.get(),
                                 ChangeCameraButton.get(), PauseButton.get(), PausePanel.get(), LevelTimer.get(),
                                 WrongWaySign.get()}) {
        Show(part, false);
    }
    // The controls object is already hidden here, so the nitro button is gone before
    // StartEngineCountdown first shows them.
    if (InTestDrive() && ControlButtons) {
        if (auto* controls = ControlButtons->GetComponent<engine::DrivingControls>()) controls->SetNitroVisible(false);
    }
    if (!InFreeRideOrTestDrive() && AdsTimer) engine::Object::Destroy(AdsTimer.get());
    ListenForTheWreck();
}

// The handlers capture this, so they must not outlive the component.
void LevelCanvasController::OnDestroy() { wrecks_.clear(); }

void LevelCanvasController::StartEngineCountdown() {
    Show(DashBoard, true);
    Show(ControlButtons, true);
    if (!InTestDrive()) Show(CarHP, true);
    StartSequence(ShowFullHud());
}

engine::Sequence LevelCanvasController::ShowFullHud() {
    // Counted in game time, so a pause that sets the time scale to 0 also holds back the rest of
    // the HUD and the timer's start.
    co_await engine::WaitSeconds(kFullHudAfterSeconds);
    Show(ResetCarButton, true);
    Show(ChangeCameraButton, true);
    Show(PauseButton, true);
    if (InFreeRideOrTestDrive() || !LevelTimer) co_return;
    Show(LevelTimer, true);
    // Inside the class the plain name means the HUD's object field; the leading :: reaches the
    // component type. Showing the object is not enough: until StartTimer is called its Update
    // returns at once.
    if (auto* timer = LevelTimer->GetComponent<::LevelTimer>()) timer->StartTimer();
}

void LevelCanvasController::PlayerEnteredTrigger() {
    if (UIManager) UIManager->DisableUIAfterTriggerEnter();
}

void LevelCanvasController::DisableUIAfterTriggerEnter() {
    for (engine::Object* part : {DashBoard.get(), ControlButtons.get(), CarHP.get(), ResetCarButton.get(),
                                 ChangeCameraButton.get(), PauseButton.get(), LevelTimer.get(), WrongWaySign.get()}) {
        Show(part, false);
    }
}

void LevelCanvasController::ListenForTheWreck() {
    // The player's car: the container's choice, or in a scene that switches
    // cars every car tagged as the player's. Traffic and target cars never end the level.
    std::vector<CarHealth*> healths;
    // A container with a car settles the choice, even if that car has no CarHealth: the list then
    // stays empty. The tag search runs only when there is no container or it has no car.
    if (CarContainer* container = CarContainer::Instance; container && container->currCar) {
        if (auto* health = container->currCar->GetComponent<CarHealth>()) healths.push_back(health);
    } else {
        for (CarHealth* health : engine::Object::FindObjectsOfType<CarHealth>(true)) {
            if (health->gameObject().tag == "Player") healths.push_back(health);
        }
    }
    // One subscription per car, each leading to the same RoundLost, so a wreck of any gathered car
    // ends the level. The cars are gathered once, from Start.
    for (CarHealth* health : healths) wrecks_.push_back(health->roundLost.Subscribe([this] { RoundLost(); }));
}

void LevelCanvasController::RoundLost() {
    PlayerEnteredTrigger();
    if (PopupManager::Instance && PopupManager::Instance->GameOverPopup) PopupManager::Instance->GameOverPopup->ShowResult(false);
}
