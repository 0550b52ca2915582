/*
 * Picks one source of driver input per call: a released set, the computer driver's last input, or
 * the player's. The player's values are built in layers, where axes and keys come first, triggers
 * may raise the pedals, held on-screen controls replace the result, and clamping comes last.
 */
#include "platform/vehicle/DriverInputSource.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/CarController.h"

namespace engine {

DriverInput DriverInputSource::Read() const {
    if (!car_.canControl || car_.customizationMode) return {};
    // Handed on as it was last set, without the clamping that FromPlayer does.
    if (car_.externalController) return external_;
    return FromPlayer();
}

DriverInput DriverInputSource::FromPlayer() {
    DriverInput in;
    const float vertical = Input::GetAxis("Vertical");
    // One signed axis feeds two pedals: -0.4 gives throttle 0 and brake 0.4.
    in.throttle = std::max(vertical, 0.0f);
    in.brake = std::max(-vertical, 0.0f);
    in.steer = Input::GetAxis("Horizontal");
    // Space is not the handbrake: in a crash test it throws the dummy out.
    in.handbrake = Input::GetKey(KeyCode::H) || Input::GetGamepadButton(0, GamepadButton::A) ? 1.0f : 0.0f;
    in.nitro = Input::GetKey(KeyCode::N) || Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
                       Input::GetGamepadButton(0, GamepadButton::B)
                   ? 1.0f
                   : 0.0f;
    // The larger value wins, so a released trigger does not cancel a held key: 1 and 0 give 1.
    in.throttle = std::max(in.throttle, Input::GetGamepadAxis(0, GamepadAxis::TriggerRight));
    in.brake = std::max(in.brake, Input::GetGamepadAxis(0, GamepadAxis::TriggerLeft));
    // The on-screen controls and the automation hold these; they win over the devices.
    if (Input::IsControlHeld("throttle")) in.throttle = Input::GetControl("throttle");
    if (Input::IsControlHeld("brake")) in.brake = Input::GetControl("brake");
    if (Input::IsControlHeld("steer")) in.steer = Input::GetControl("steer");
    if (Input::IsControlHeld("handbrake")) in.handbrake = Input::GetControl("handbrake");
    if (Input::IsControlHeld("nitro")) in.nitro = Input::GetControl("nitro");
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    in.handbrake = std::clamp(in.handbrake, 0.0f, 1.0f);
    in.nitro = std::clamp(in.nitro, 0.0f, 1.0f);
    return in;
}

}  // namespace engine
