/*
 * Watches for wrong-way driving until an end timer starts, and carries the level from the finish
 * to the result popup. OnTriggerEnter sets triggered, slows time and starts EndTimer, while Update
 * follows the car's speed and may end the level sooner. Both routes meet in gameEnd: whichever
 * sets it first starts DelayedEndPopup, and the other then does nothing. A dummy's landing uses
 * the timer route alone and leaves triggered as it is.
 */
#include "driving/FinishTrigger.h"

#include "damage/CarHealth.h"
#include "damage/FallDetection.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"
#include "round/GameOverPopup.h"
#include "round/LevelCanvasController.h"
#include "round/PopupManager.h"

engine::Ref<FinishTrigger> FinishTrigger::Instance;

REGISTER_COMPONENT(FinishTrigger) {
    type.Field("triggered", &FinishTrigger::triggered)
        .Field("gameEnd", &FinishTrigger::gameEnd)
        .Field("SlidingCamera", &FinishTrigger::SlidingCamera)
        .Field("AutoEndTimer", &FinishTrigger::AutoEndTimer)
        .Field("DoNotChangeCamera", &FinishTrigger::DoNotChangeCamera)
        .Field("ManekenEnd", &FinishTrigger::ManekenEnd)
        .Method("StartEndTimerCoroutine", &FinishTrigger::StartEndTimerCoroutine);
}

void FinishTrigger::Awake() { Instance = this; }

void FinishTrigger::Start() {
    if (SlidingCamera) {
        _slidingCamera = SlidingCamera->GetComponent<FinishFollowingCamera>();
        SlidingCamera->SetActive(false);
    }
    triggered = false;
    gameEnd = false;
    car = CarContainer::Instance ? CarContainer::Instance->GetCurrCarControllerV3() : nullptr;
    DrivingCam = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    _wrongWaySign = LevelCanvasController::UIManager ? LevelCanvasController::UIManager->WrongWaySign.get() : nullptr;
    _checkForWrongWay = true;
    // One more than the car's x, so that the first step never shows the sign.
    car_previous_Xpos = car ? car->transform().position().x + 1.0f : 0.0f;
    // Where a thrown dummy decides the end, its landing stops the follow camera
    // and ends the level a moment later.
    dummyLanded_ = FallDetection::landed.Subscribe([this] {
        if (_slidingCamera) _slidingCamera->StopFollow();
        StartEndTimerCoroutine(kDummyLandedEndSeconds);
    });
}

// The callback captures this, so the subscription must not outlive the component.
void FinishTrigger::OnDestroy() { dummyLanded_.Reset(); }

void FinishTrigger::FixedUpdate() {
    if (!_checkForWrongWay || !car || !car->engineRunning) return;
    const float x = car->transform().position().x;
    // A standing car's contact jitter is not a move: the sign needs a real step back.
    if (_wrongWaySign) _wrongWaySign->SetActive(x > car_previous_Xpos + kStandingJitterMetres);
    // Stored even after a tiny move, so each step is judged alone: from x = 50, a step to 50.0005
    // hides the sign and one to 50.01 shows it.
    car_previous_Xpos = x;
}

void FinishTrigger::OnTriggerEnter(engine::Collider&) {
    // Every entry, the player's car or a loose part, repeats the finish.
    triggered = true;
    if (!DoNotChangeCamera && DrivingCam) DrivingCam->SetMode(engine::CameraMode::Top);
    engine::Time::SetTimeScale(kFinishTimeScale);
    LevelCanvasController::PlayerEnteredTrigger();
    if (car) {
        // The car found in Start is the one changed, whichever body entered.
        if (auto* health = car->gameObject().GetComponent<CarHealth>()) health->EnableWreck = false;
    }
    StartEndTimerCoroutine(AutoEndTimer);
}

void FinishTrigger::Update() {
    if (ManekenEnd || gameEnd || !triggered || !car) return;
    // The stopped test comes first because such a speed is also below the slow limit. At 2 km/h
    // the level ends, at 20 time runs at 0.7, and at 30 or more the time scale is left alone.
    if (car->speed < kStoppedKmh) {
        gameEnd = true;
        engine::Time::SetTimeScale(1.0f);
        StartSequence(DelayedEndPopup());
    } else if (car->speed < kSlowCarKmh) {
        engine::Time::SetTimeScale(kSlowCarTimeScale);
    }
}

void FinishTrigger::StartEndTimerCoroutine(float time) {
    _checkForWrongWay = false;
    // Repeated calls start further timers beside the running ones; the gameEnd test in EndTimer
    // lets only one of them act.
    StartSequence(EndTimer(time));
}

engine::Sequence FinishTrigger::EndTimer(float time) {
    // Real seconds keep the slow motion from stretching the wait: 10 s of game time at scale 0.4
    // would last 25 s.
    co_await engine::WaitRealSeconds(time);
    if (gameEnd) co_return;
    gameEnd = true;
    StartSequence(DelayedEndPopup());
}

engine::Sequence FinishTrigger::DelayedEndPopup() {
    co_await engine::WaitRealSeconds(kPopupDelaySeconds);
    if (_slidingCamera) _slidingCamera->StopFollow();
    // The timer route has not restored normal speed yet, so it is done here, before the popup.
    engine::Time::SetTimeScale(1.0f);
    if (PopupManager::Instance && PopupManager::Instance->GameOverPopup) {
        PopupManager::Instance->GameOverPopup->ShowResult(true);
    }
}
