/*
 * Turns presses and drags on a UI rectangle into values for two named input controls. Press and
 * drag share one path, which scales the pointer's offset from the centre, moves the knob and sets
 * both controls; release centres the knob and gives the controls back.
 */
#include "platform/vehicle/player/OnScreenStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void OnScreenStick::OnPointerDown(glm::vec2 screen) {
    Selectable::OnPointerDown(screen);
    Follow(screen);
}

void OnScreenStick::OnPointerDrag(glm::vec2 screen) { Follow(screen); }

void OnScreenStick::OnPointerUp(glm::vec2 screen, bool over) {
    Selectable::OnPointerUp(screen, over);
    Show({0.0f, 0.0f});
    Input::ReleaseControl("Horizontal");
    Input::ReleaseControl("Vertical");
}

void OnScreenStick::OnDisable() {
    // Taken before the base call, so the test below does not depend on what that does to pressed_;
    // a stick disabled mid-drag must still release its controls.
    const bool wasPressed = pressed_;
    Selectable::OnDisable();
    if (wasPressed) OnPointerUp({}, false);
}

void OnScreenStick::Follow(glm::vec2 screen) {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UIRect area = rect->screenRect();
    const float radius = 0.5f * std::min(area.width, area.height);
    if (radius <= 0.0f) return;
    // Screen y grows downward; the stick's up is forward.
    glm::vec2 v = (screen - area.center()) / radius;
    v.y = -v.y;
    // Past the circle only the direction counts: at radius 100, a pointer 300 right and 400 below
    // gives (3, -4), then (0.6, -0.8).
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    Show(v);
    Input::SetControl("Horizontal", v.x);
    Input::SetControl("Vertical", v.y);
}

void OnScreenStick::Show(glm::vec2 v) {
    value_ = v;
    const auto* rect = GetComponent<RectTransform>();
    if (knob && rect) knob->anchoredPosition = v * (0.5f * rect->sizeDelta);
}

REGISTER_COMPONENT(OnScreenStick) {
    Selectable::DescribeFields(type);
    type.Field("knob", &OnScreenStick::knob);
}

}  // namespace engine
