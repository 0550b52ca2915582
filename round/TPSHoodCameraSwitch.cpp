/*
 * Flips the driving camera between two views on a button press, using the reference that Start
 * looked up.
 */
#include "round/TPSHoodCameraSwitch.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(TPSHoodCameraSwitch) { type.Method("SwitchCameraMode", &TPSHoodCameraSwitch::SwitchCameraMode); }

void TPSHoodCameraSwitch::Start() { _drivingCamera = engine::Object::FindObjectOfType<engine::DrivingCamera>(); }

void TPSHoodCameraSwitch::SwitchCameraMode() {
    if (!_drivingCamera) return;
    // The mode is read back from the camera, so a view set elsewhere, as StartEngineInstant does,
    // is respected.
    _drivingCamera->SetMode(_drivingCamera->cameraMode == engine::CameraMode::ThirdPerson ? engine::CameraMode::Hood
                                                                                          : engine::CameraMode::ThirdPerson);
}
