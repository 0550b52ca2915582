#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Subscription.h"

// The driving HUD of the numbered levels, the free rides and the free test
// drive, shown in stages: nothing when the scene starts, the dashboard and
// the controls (and the car's health) when the countdown starts, and 3 s
// later the reset, camera and pause buttons and, in a numbered level, the
// running timer. It hides again when the level ends; when the player's car
// is wrecked the failed popup follows.
class LevelCanvasController : public engine::Component {
public:
    static constexpr float kFullHudAfterSeconds = 3.0f;  // game seconds from the countdown to the full HUD

    static engine::Ref<LevelCanvasController> UIManager;  // the component; set when created
    static engine::Ref<engine::Object> Instance;          // its object

    engine::Ref<engine::Object> DashBoard;
    engine::Ref<engine::Object> ControlButtons;  // the on-screen driving controls, with the nitro button
    engine::Ref<engine::Object> CarHP;           // the car's health display
    engine::Ref<engine::Object> ResetCarButton;
    engine::Ref<engine::Object> ChangeCameraButton;
    engine::Ref<engine::Object> PauseButton;
    engine::Ref<engine::Object> PausePanel;
    engine::Ref<engine::Object> LevelTimer;      // the object with the LevelTimer
    engine::Ref<engine::Object> WrongWaySign;
    engine::Ref<engine::Object> AdsTimer;        // the timed video ads, kept only in the free rides and the test drive

    // Bound to the scene's start control: the dashboard and controls now, the rest 3 s later.
    void StartEngineCountdown();
    // The level is over: hides the driving HUD of the current scene, if it has one.
    static void PlayerEnteredTrigger();
    // Hides the driving HUD; the pause panel is left as it is.
    void DisableUIAfterTriggerEnter();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence ShowFullHud();
    void ListenForTheWreck();
    void RoundLost();

    std::vector<engine::Subscription> wrecks_;
};
