/*
 * Turns pointer movement round a wheel into a steering share. A press records the pointer's angle,
 * each drag adds the change since then to angle_, and Update winds angle_ back to zero once the
 * wheel is released. Every change of angle_ ends in Show, which keeps the drawn rotation and the
 * "steer" control in step.
 */
#include "platform/vehicle/controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
constexpr const char* kSteer = "steer";
}

float SteeringWheel::PointerAngle(glm::vec2 screen) const {
    const auto* rect = GetComponent<RectTransform>();
    const glm::vec2 centre = rect ? rect->screenRect().center() : glm::vec2(0.0f);
    // Screen y grows downward, so atan2 grows clockwise.
    return glm::degrees(std::atan2(screen.y - centre.y, screen.x - centre.x));
}

void SteeringWheel::OnPointerDown(glm::vec2 screen) {
    Selectable::OnPointerDown(screen);
    // Drags are measured from here, so grabbing the rim at any point does not make the wheel jump.
    lastPointer_ = PointerAngle(screen);
}

void SteeringWheel::OnPointerDrag(glm::vec2 screen) {
    const float pointer = PointerAngle(screen);
    float step = pointer - lastPointer_;
    // The pointer crossed the left of the centre, where atan2 jumps by a whole turn.
    if (step > 180.0f) step -= 360.0f;
    // Going from 170 to -170 degrees gives a raw step of -340, which becomes 20 clockwise.
    if (step < -180.0f) step += 360.0f;
    lastPointer_ = pointer;
    angle_ = std::clamp(angle_ + step, -maxAngle, maxAngle);
    Show();
}

void SteeringWheel::Update() {
    if (pressed_ || angle_ == 0.0f) return;
    const float back = returnSpeed * Time::unscaledDeltaTime();
    // The last step lands on zero instead of swinging past it. At 900 degrees per second a 0.02 s
    // frame takes back 18, so 100 becomes 82 and 10 becomes 0.
    angle_ = std::abs(angle_) <= back ? 0.0f : angle_ - std::copysign(back, angle_);
    Show();
}

void SteeringWheel::OnDisable() {
    Selectable::OnDisable();
    angle_ = 0.0f;
    Show();
}

void SteeringWheel::Show() {
    // Canvas rotation about z is counter-clockwise, the wheel's angle clockwise.
    transform().SetLocalEulerAngles({0.0f, 0.0f, -angle_});
    // A wheel held exactly at the centre still owns the control, at 0; only a released one gives
    // it up.
    if (angle_ == 0.0f && !pressed_) {
        Input::ReleaseControl(kSteer);
    } else {
        Input::SetControl(kSteer, maxAngle > 0.0f ? angle_ / maxAngle : 0.0f);
    }
}

REGISTER_COMPONENT(SteeringWheel) {
    Selectable::DescribeFields(type);
    type.Field("maxAngle", &SteeringWheel::maxAngle).Field("returnSpeed", &SteeringWheel::returnSpeed);
}

}  // namespace engine
