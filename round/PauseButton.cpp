#include "round/PauseButton.h"

#include "ads/BannerAdsScript.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/LevelCanvasController.h"

REGISTER_COMPONENT(PauseButton) {
    type.Field("DriveThings", &PauseButton::DriveThings)
        .Method("Pause", &PauseButton::Pause)
        .Method("UnPause", &PauseButton::UnPause)
        .Method("ShowAd", &PauseButton::ShowAd);
}

void PauseButton::Pause() {
    // A pause pressed during the resume countdown holds: the countdown must not start the game behind it.
    StopAllSequences();
    for (engine::Object* thing : DriveThings) {
        if (thing) thing->SetActive(false);
    }
    engine::Time::SetTimeScale(0.0f);
}

void PauseButton::UnPause() {
    ShowAd();
    for (engine::Object* thing : DriveThings) {
        if (thing) thing->SetActive(true);
    }
    // The free test drive has no health display, even when it is among the things brought back.
    if (engine::SceneManager::Get().activeSceneName() == "test_angar" && LevelCanvasController::UIManager &&
        LevelCanvasController::UIManager->CarHP) {
        LevelCanvasController::UIManager->CarHP->SetActive(false);
    }
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::ThirdPerson);
        camera->ResetCamera();
        camera->useOnlyWhenHeld = false;
    }
    StartSequence(ResumeCountdown());
}

void PauseButton::ShowAd() {
    if (BannerAdsScript::Instance) BannerAdsScript::Instance->InterstitialWrapper();
}

engine::Sequence PauseButton::ResumeCountdown() {
    // Real seconds: the game stands still meanwhile.
    for (int i = 0; i < kResumeSeconds; ++i) co_await engine::WaitRealSeconds(1.0);
    // Reached when no new pause ended the countdown. Play resumes at normal speed even if it was
    // slowed before the pause.
    engine::Time::SetTimeScale(1.0f);
}
