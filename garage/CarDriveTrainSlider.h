#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// The drivetrain slider of the garage's car: 1 front-, 2 rear-, 3 all-wheel drive.
class CarDriveTrainSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> DriveTrainSlider;

    void SetDriveTrainModeBySlider(engine::Object* slider);
    // The garage car's drivetrain for a slider value truncated to 1, 2 or 3; other values change nothing.
    static void SetDriveTrainOfGarageCar(float value);

    // Puts the slider at the car's drivetrain.
    void Start() override;
};
