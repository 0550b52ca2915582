#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;

// The on-screen driving controls: gas, brake, handbrake and nitro always,
// and one steering scheme as the vehicle settings choose it: the steering
// wheel when its flag is set, else tilt steering when the accelerometer flag
// is set, else the left and right buttons. It shows the chosen scheme's
// object and hides the others, and follows a change of the flags at once.
// The keyboard and the gamepad drive at all times (the car controller reads them).
class DrivingControls : public Component {
public:
    Ref<Object> arrowButtons;   // left and right buttons
    Ref<Object> steeringWheel;  // the SteeringWheel widget
    Ref<Object> tiltSteering;   // the TiltSteering object (and its hint)
    Ref<Object> nitroButton;

    // Shows or hides the nitro button (a free test drive has no nitro).
    void SetNitroVisible(bool visible);

    void OnEnable() override;
    void Update() override;

private:
    void ShowScheme();
};

}  // namespace engine
