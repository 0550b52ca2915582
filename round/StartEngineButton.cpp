/*
 * Click handlers for starting a drive. They look up the container through CarContainer::Instance
 * and the camera by a scene search at the time of the call, so they keep no state of their own
 * between clicks.
 */
#include "round/StartEngineButton.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(StartEngineButton) {
    type.Field("_countdownTimer", &StartEngineButton::_countdownTimer)
        .Method("StartEngineButtonClick", &StartEngineButton::StartEngineButtonClick)
        .Method("StartEngineInstant", &StartEngineButton::StartEngineInstant);
}

// Without a container nothing happens at all. With a container but no current car, the countdown
// still starts and the camera still gets its trigger.
void StartEngineButton::StartEngineButtonClick() {
    CarContainer* container = CarContainer::Instance;
    if (!container) return;
    if (engine::CarController* car = container->GetCurrCarControllerV3()) car->StartEngine();
    container->StartCountDown();
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    if (engine::Transform* cinematic = camera->transform().Find(engine::DrivingCamera::kCinematicChild)) {
        if (auto* animator = cinematic->object().GetComponentInChildren<engine::Animator>()) {
            animator->SetTrigger("gamestart");
        }
    }
}

// Starts no countdown, and switches the view even when there is no container or car.
void StartEngineButton::StartEngineInstant() {
    CarContainer* container = CarContainer::Instance;
    if (container) {
        if (engine::CarController* car = container->GetCurrCarControllerV3()) car->StartEngineInstant();
    }
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::ThirdPerson);
    }
}
