/*
 * Counts down on an icon and then moves the driving camera to third person. Both public calls show
 * the icon and launch the same sequence, told only whether to play sounds, and the sequence hides
 * the icon at its end.
 */
#include "round/CountdownTimer.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(CountdownTimer) {
    type.Field("numerical", &CountdownTimer::numerical)
        .Field("timerIcon", &CountdownTimer::timerIcon)
        .Method("StartCountdown", &CountdownTimer::StartCountdown)
        .Method("PauseCountdown", &CountdownTimer::PauseCountdown);
}

void CountdownTimer::Start() {
    engine::SoundManager::SetEffectVolume(0.5f);
    if (timerIcon) timerIcon->gameObject().SetActive(false);
}

void CountdownTimer::StartCountdown() {
    if (timerIcon) timerIcon->gameObject().SetActive(true);
    StartSequence(Timer(true));
}

void CountdownTimer::PauseCountdown() {
    if (timerIcon) timerIcon->gameObject().SetActive(true);
    StartSequence(Timer(false));
}

engine::Sequence CountdownTimer::Timer(bool with_sound) {
    for (int t = 3; t > 0; --t) {
        // The digit t sits at index t - 1, so 3 reads numerical[2]. If the list is too short, the
        // icon keeps its sprite and the count goes on.
        if (timerIcon && t - 1 < static_cast<int>(numerical.size())) timerIcon->sprite = numerical[t - 1];
        if (with_sound) engine::SoundManager::PlayEffect("pip");
        // Real time: the digits count on while the game is paused.
        co_await engine::WaitRealSeconds(1.0);
    }
    // Looked up after the waits, so no camera pointer is held across them.
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::ThirdPerson);
    }
    if (with_sound) engine::SoundManager::PlayEffect("GO");
    if (timerIcon) timerIcon->gameObject().SetActive(false);
}
