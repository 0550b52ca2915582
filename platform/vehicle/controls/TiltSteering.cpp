/*
 * Feeds "steer" each frame from the first source that applies: tilt sensor, gamepad, then mouse.
 * Read works out the share without changing anything, Update writes it, and OnDisable frees the
 * control.
 */
#include "platform/vehicle/controls/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

namespace {
constexpr const char* kSteer = "steer";
}

float TiltSteering::Read() const {
    float share = 0.0f;
    const float tilt = Input::acceleration().x;
    if (tilt != 0.0f) {
        // With the default fullTilt, 0.225 g gives 0.5; 0.9 g gives 2, which the clamp below cuts
        // to 1.
        share = fullTilt > 0.0f ? tilt / fullTilt : 0.0f;
    } else if (Input::gamepadCount() > 0) {
        share = Input::GetGamepadAxis(0, GamepadAxis::RightX);
    } else if (Screen::width() > 0 && Input::mousePosition() != glm::vec2(0.0f)) {
        // A mouse that never came into the window sits at the corner and must not steer full left.
        share = Input::mousePosition().x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    }
    share = std::clamp(share, -1.0f, 1.0f);
    // The dead zone is cut out, not rescaled: at 0.05, a share of 0.04 gives 0 and 0.06 stays
    // 0.06.
    return std::abs(share) < deadZone ? 0.0f : share;
}

void TiltSteering::Update() { Input::SetControl(kSteer, Read()); }

void TiltSteering::OnDisable() { Input::ReleaseControl(kSteer); }

REGISTER_COMPONENT(TiltSteering) {
    type.Field("fullTilt", &TiltSteering::fullTilt).Field("deadZone", &TiltSteering::deadZone);
}

}  // namespace engine
