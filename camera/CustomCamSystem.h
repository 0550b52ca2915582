#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The garage's five named camera places, for the customisation views.
class CustomCamSystem : public engine::Component {
public:
    // The scene's holder; set when it is created.
    static engine::Ref<CustomCamSystem> Instance;

    engine::Ref<engine::Object> StartCamPosition;
    engine::Ref<engine::Object> WheelsCamPos;
    engine::Ref<engine::Object> DriveCamPos;
    engine::Ref<engine::Object> BodyColorCamPos;
    engine::Ref<engine::Object> WheelsSmokeColorCamPos;

    void Awake() override;
};
