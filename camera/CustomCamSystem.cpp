/*
 * Keeps references to camera places, filled through their registered field names, and offers them
 * through Instance; it moves no camera itself.
 */
#include "camera/CustomCamSystem.h"

#include "platform/scene/TypeRegistry.h"

engine::Ref<CustomCamSystem> CustomCamSystem::Instance;

REGISTER_COMPONENT(CustomCamSystem) {
    type.Field("StartCamPosition", &CustomCamSystem::StartCamPosition)
        .Field("WheelsCamPos", &CustomCamSystem::WheelsCamPos)
        .Field("DriveCamPos", &CustomCamSystem::DriveCamPos)
        .Field("BodyColorCamPos", &CustomCamSystem::BodyColorCamPos)
        .Field("WheelsSmokeColorCamPos", &CustomCamSystem::WheelsSmokeColorCamPos);
}

// If several exist, the last to wake holds Instance.
void CustomCamSystem::Awake() { Instance = this; }
