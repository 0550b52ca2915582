/*
 * Hands a car's follow distance and height to the driving camera, either from the camera's own
 * SetPlayerCar or through SetCameraSettings, which finds the camera itself.
 */
#include "platform/vehicle/camera/CarCameraConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace engine {

void CarCameraConfig::ApplyTo(DrivingCamera& camera) const {
    // Third person reads both values afresh at each placement and never glides, so a new value
    // shows as a jump.
    camera.distance = distance;
    camera.height = height;
}

void CarCameraConfig::SetCameraSettings() {
    if (auto* camera = Object::FindObjectOfType<DrivingCamera>()) {
        ApplyTo(*camera);
    } else {
        Log::Line("CarCameraConfig " + gameObject().path() + ": no driving camera in the scene");
    }
}

REGISTER_COMPONENT(CarCameraConfig) {
    type.Field("distance", &CarCameraConfig::distance)
        .Field("height", &CarCameraConfig::height)
        .Method("SetCameraSettings", &CarCameraConfig::SetCameraSettings);
}

}  // namespace engine
