#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// The buttons of a game controller, in SDL game controller order (an Xbox
// layout: A is the bottom face button).
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// In scene files by name; "None" (Count) stands for no button.
template <>
struct EnumNames<GamepadButton> {
    static constexpr std::pair<const char*, GamepadButton> values[] = {
        {"None", GamepadButton::Count},         {"A", GamepadButton::A},
        {"B", GamepadButton::B},                {"X", GamepadButton::X},
        {"Y", GamepadButton::Y},                {"Back", GamepadButton::Back},
        {"Guide", GamepadButton::Guide},        {"Start", GamepadButton::Start},
        {"LeftStick", GamepadButton::LeftStick}, {"RightStick", GamepadButton::RightStick},
        {"LeftShoulder", GamepadButton::LeftShoulder}, {"RightShoulder", GamepadButton::RightShoulder},
        {"DPadUp", GamepadButton::DPadUp},      {"DPadDown", GamepadButton::DPadDown},
        {"DPadLeft", GamepadButton::DPadLeft},  {"DPadRight", GamepadButton::DPadRight}};
};

}  // namespace engine
