#pragma once

#include <string>

#include "platform/input/GamepadButton.h"
#include "platform/scene/CallList.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A button: a press released on it calls onClick, bound in scene files
// ([{"target": PATH, "method": NAME, "arg": ...}]) or added from code. A
// shortcut key or gamepad button presses it too while it is on screen and
// interactable, except in the frame it appeared (so that the key that opened
// a panel does not also press a button on it).
class Button : public Selectable {
public:
    CallList onClick;
    std::string shortcutKey;                         // a key name ("Return", "Escape", "R"); empty: none
    GamepadButton shortcutButton = GamepadButton::Count;  // None: no gamepad button

    // Clicks it as the player would; false (and nothing called) when it is not interactable.
    bool Press();

    void OnPointerUp(glm::vec2 screen, bool over) override;
    void OnEnable() override;
    void Update() override;

private:
    long shownFrame_ = -1;
};

}  // namespace engine
