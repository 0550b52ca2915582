#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class ComponentType;
class Graphic;

// A widget the player presses: the base of buttons and sliders. The event
// system hands it the presses that land on its graphics (or on graphics of
// its children) and it shows its state by tinting targetGraphic.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabledColor{0.7f, 0.7f, 0.7f, 0.5f};

    // Whether presses reach it now: interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    // Pointer steps from the event system while a press lasts; screen pixels, y down.
    virtual void OnPointerDown(glm::vec2 screen) { pressed_ = true; }
    virtual void OnPointerDrag(glm::vec2 screen) {}
    // over: the pointer is still on this selectable (a button clicks only then).
    virtual void OnPointerUp(glm::vec2 screen, bool over) { pressed_ = false; }
    // The press ended some other way (a scroll view took the drag, the widget went away).
    void CancelPress() { pressed_ = false; }
    // Whether a dragging press stays with it (a slider) rather than going to a scroll view above.
    virtual bool keepsDrags() const { return false; }

    void LateUpdate() override;
    void OnDisable() override;

    static void DescribeFields(ComponentType& type);

protected:
    bool pressed_ = false;
};

}  // namespace engine
