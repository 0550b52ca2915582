/*
 * Finds the driving camera on each entry and picks its mode from triggerType. The entering
 * collider is not examined, so whatever enters switches the view.
 */
#include "camera/topCamTrigger.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(topCamTrigger) { type.Field("triggerType", &topCamTrigger::triggerType); }

void topCamTrigger::OnTriggerEnter(engine::Collider&) {
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    camera->SetMode(triggerType == StartEnd::start ? engine::CameraMode::Top : engine::CameraMode::ThirdPerson);
}
