#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/CallList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

// A slider from minValue (left) to maxValue (right). The player presses or
// drags along its fill area (the parent of fillRect, else the slider itself)
// and the value follows the pointer. The value always lies in the range,
// and with wholeNumbers it is a whole number. fillRect grows from the left
// edge to the value and handleRect sits at it.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // The scene's starting value; change it with SetValue so that the range holds and listeners hear of it.
    float value = 0.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called with the new value whenever it changes (methods taking a number receive it).
    CallList onValueChanged;

    // Clamps (and rounds with wholeNumbers) and calls onValueChanged when the value changes.
    void SetValue(float v);
    // The same without calling onValueChanged.
    void SetValueWithoutNotify(float v);
    // Where the value lies in the range: 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void OnPointerDown(glm::vec2 screen) override;
    void OnPointerDrag(glm::vec2 screen) override;
    bool keepsDrags() const override { return true; }

    void Awake() override;
    void LateUpdate() override;

private:
    float Legal(float v) const;
    void FollowPointer(glm::vec2 screen);
};

}  // namespace engine
