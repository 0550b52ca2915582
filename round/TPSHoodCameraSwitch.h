#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/camera/DrivingCamera.h"

// The camera button of a driving scene: between the third-person and the hood view.
class TPSHoodCameraSwitch : public engine::Component {
public:
    engine::Ref<engine::DrivingCamera> _drivingCamera;  // the scene's driving camera, found when the scene starts

    // Third person goes to the hood view; any other view goes to third person. Nothing without a driving camera.
    void SwitchCameraMode();

    void Start() override;
};
