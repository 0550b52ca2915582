#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

// An on-screen thumb stick: while the player drags on it, the knob follows
// the pointer within the stick's circle and the "Horizontal" and "Vertical"
// controls hold its offset (-1..1 each, up is +1 Vertical), which the named
// axes read in place of the keys. Let go, the knob centres and both controls are released.
class OnScreenStick : public Selectable {
public:
    Ref<RectTransform> knob;  // moved inside the stick's rectangle; optional

    glm::vec2 value() const { return value_; }

    void OnPointerDown(glm::vec2 screen) override;
    void OnPointerDrag(glm::vec2 screen) override;
    void OnPointerUp(glm::vec2 screen, bool over) override;
    bool keepsDrags() const override { return true; }
    void OnDisable() override;

private:
    void Follow(glm::vec2 screen);
    void Show(glm::vec2 value);

    glm::vec2 value_{0.0f};
};

}  // namespace engine
