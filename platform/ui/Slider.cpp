/*
 * Keeps a number inside a range and ties it to the pointer and to the fill and handle. Pointer
 * steps go through FollowPointer to SetValue, which notifies listeners; Awake and LateUpdate
 * correct the value silently. Both paths use Legal for the limits, and LateUpdate then moves the
 * anchors to match.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"

namespace engine {

float Slider::Legal(float v) const {
    // The range may be given in reverse, and std::clamp needs its lower bound first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    // Rounding can step past a fractional end of the range, so clamp once more.
    return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

void Slider::SetValueWithoutNotify(float v) { value = Legal(v); }

void Slider::SetValue(float v) {
    const float legal = Legal(v);
    // Also ends the recursion when a listener sets the same value again.
    if (legal == value) return;
    value = legal;
    onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for reversed ranges too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Awake() { SetValueWithoutNotify(value); }

void Slider::OnPointerDown(glm::vec2 screen) {
    Selectable::OnPointerDown(screen);
    FollowPointer(screen);
}

void Slider::OnPointerDrag(glm::vec2 screen) { FollowPointer(screen); }

void Slider::FollowPointer(glm::vec2 screen) {
    // Measures along the parent because the fill's own width changes with the value.
    const Transform* fillParent = fillRect ? fillRect->transform().parent() : nullptr;
    const Object& area = fillParent ? fillParent->object() : gameObject();
    UINode node;
    glm::vec2 local;
    if (!UITree::Locate(area, node) || !node.ToLocal(screen, local) || node.rect.width <= 0.0f) return;
    // With the left edge at -100 and a width of 200, a local x of -50 gives 0.25.
    const float t = std::clamp((local.x - node.rect.x) / node.rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // A range changed from code must not leave the value outside it.
    SetValueWithoutNotify(value);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    // Equal anchors move the handle without stretching it.
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

REGISTER_COMPONENT(Slider) {
    Selectable::DescribeFields(type);
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
