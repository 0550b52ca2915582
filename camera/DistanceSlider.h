#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// The progress bar of a drive from the start to the finish along world z,
// with a wrong-way warning for driving back toward the start.
class DistanceSlider : public engine::Component {
public:
    static constexpr float kWrongWayKmh = 15.0f;  // the warning shows only above this speed

    engine::Ref<engine::Object> car;          // the car the driving camera follows; found at run time
    float FinishPos = 0.0f;                   // world z of the finish
    engine::Ref<engine::Slider> slider;       // runs from the car's start z to FinishPos
    engine::Ref<engine::Object> WrongWayText;

    void Start() override;
    // Each frame, once the car's pose of this frame is written.
    void LateUpdate() override;

private:
    // Takes the driving camera's car and sets the bar's range from where it stands now; no camera: no car.
    void FetchCar();
};
