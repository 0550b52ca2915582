/*
 * Leads pointer releases and shortcuts into Press, the one place that checks IsInteractable before
 * calling onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerUp(glm::vec2 screen, bool over) {
    // Read before the base class handles the release, which may change it.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(screen, over);
    if (wasPressed && over) Press();
}

void Button::OnEnable() {
    shownFrame_ = Time::frameCount();
}

void Button::Update() {
    // A button enabled in frame 120 first reads its shortcuts in frame 121.
    if (Time::frameCount() == shownFrame_) return;
    const bool key = !shortcutKey.empty() && Input::GetKeyDown(shortcutKey);
    const bool pad = shortcutButton != GamepadButton::Count && Input::GetGamepadButtonDown(0, shortcutButton);
    if (key || pad) Press();
}

REGISTER_COMPONENT(Button) {
    Selectable::DescribeFields(type);
    type.Field("onClick", &Button::onClick)
        .Field("shortcutKey", &Button::shortcutKey)
        .Field("shortcutButton", &Button::shortcutButton);
}

}  // namespace engine
