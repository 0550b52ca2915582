#pragma once

namespace engine {

// The buttons of a game controller, in SDL game controller order (an Xbox
// layout: A is the bottom face button).
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace engine
