#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

// A scroll view: shows its content (a direct child, usually a list with a
// layout group and fitContent) only inside its own rectangle and lets the
// player drag it, or turn the mouse wheel over it, along the allowed axes.
// The content never leaves a gap at either end; a content smaller than the
// view sits at its top (or left) edge.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 60.0f;  // canvas units per wheel step

    // A pointer drag, in screen pixels; the event system calls these.
    void BeginDrag(glm::vec2 screen);
    void Drag(glm::vec2 screen);
    void EndDrag() { dragging_ = false; }
    bool dragging() const { return dragging_; }

    // Scrolls by wheel steps; y > 0 shows what lies above.
    void Scroll(glm::vec2 steps);

    void Update() override;
    void LateUpdate() override;

private:
    // Moves the content by a distance in the view's own units, then keeps it inside the view.
    void MoveContent(glm::vec2 delta);

    glm::vec2 lastPointer_{0.0f};
    bool dragging_ = false;
};

}  // namespace engine
