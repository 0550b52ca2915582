#pragma once

namespace engine {

// The analogue controls of a game controller, in SDL game controller order.
// Sticks read -1..1 (x right, y down as SDL reports it); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
