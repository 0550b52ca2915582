/*
 * Holds a named input control at a fixed value while the button is pressed, and on release looks
 * for another pressed button of the same control before freeing it.
 */
#include "platform/vehicle/controls/HoldButton.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void HoldButton::OnPointerDown(glm::vec2 screen) {
    Selectable::OnPointerDown(screen);
    Input::SetControl(control, value);
}

void HoldButton::OnPointerUp(glm::vec2 screen, bool over) {
    Selectable::OnPointerUp(screen, over);
    Release();
}

void HoldButton::OnDisable() {
    // Copied before the base call, so the release below does not depend on what that call does to
    // pressed_.
    const bool wasPressed = pressed_;
    Selectable::OnDisable();
    if (wasPressed) Release();
}

void HoldButton::Release() {
    pressed_ = false;
    // With left (-1) and right (1) both held, releasing right sets "steer" to -1.
    for (HoldButton* other : Object::FindObjectsOfType<HoldButton>()) {
        if (other != this && other->pressed() && other->control == control) {
            Input::SetControl(control, other->value);
            return;
        }
    }
    Input::ReleaseControl(control);
}

REGISTER_COMPONENT(HoldButton) {
    Selectable::DescribeFields(type);
    type.Field("control", &HoldButton::control).Field("value", &HoldButton::value);
}

}  // namespace engine
