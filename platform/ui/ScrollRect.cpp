/*
 * Moves a content rectangle behind a fixed view by drag or wheel. Both inputs end in MoveContent,
 * which shifts the content along the enabled axes and then pulls it back within its limits.
 * LateUpdate calls it with no movement, so the limits also hold after the content changes size. A
 * drag needs BeginDrag first, which sets the point that Drag measures from.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"

namespace engine {

void ScrollRect::BeginDrag(glm::vec2 screen) {
    dragging_ = true;
    lastPointer_ = screen;
}

void ScrollRect::Drag(glm::vec2 screen) {
    if (!dragging_) return;
    UINode node;
    glm::vec2 from;
    glm::vec2 to;
    // Both points are converted to the view's own units before subtracting, so the content follows
    // the pointer at whatever scale the canvas has.
    if (UITree::Locate(gameObject(), node) && node.ToLocal(lastPointer_, from) && node.ToLocal(screen, to)) {
        MoveContent(to - from);
    }
    lastPointer_ = screen;
}

// A positive vertical step lowers the content, since y points up, and so reveals its upper part.
void ScrollRect::Scroll(glm::vec2 steps) { MoveContent(-steps * wheelStep); }

void ScrollRect::Update() {
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel == glm::vec2(0.0f)) return;
    UINode node;
    if (UITree::Locate(gameObject(), node) && node.Hit(Input::mousePosition())) Scroll(wheel);
}

// Content added or removed this frame must not leave a gap either.
void ScrollRect::LateUpdate() { MoveContent({0.0f, 0.0f}); }

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* list = content.get();
    if (!list) return;
    if (list->transform().parent() != &transform()) {
        Log::Line("ScrollRect " + gameObject().path() + ": the content must be a direct child");
        // Cleared so that the message is logged once instead of on every frame.
        content = nullptr;
        return;
    }
    UINode node;
    if (!UITree::Locate(gameObject(), node)) return;
    const glm::vec2 axes{horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f};
    list->anchoredPosition += delta * axes;

    glm::vec2 pivot;
    const UIRect local = list->Place(node.rect, pivot);
    // Place returns a rectangle around the content's pivot; adding the pivot brings it into the
    // view's units.
    const glm::vec2 lo = local.min() + pivot;
    const glm::vec2 hi = local.max() + pivot;
    const glm::vec2 viewLo = node.rect.min();
    const glm::vec2 viewHi = node.rect.max();
    glm::vec2 shift{0.0f};
    if (horizontal) {
        // Content that fits, or leaves a gap on the left, is aligned to the left edge; otherwise a
        // gap on the right is closed.
        if (hi.x - lo.x <= viewHi.x - viewLo.x || lo.x > viewLo.x) shift.x = viewLo.x - lo.x;
        else if (hi.x < viewHi.x) shift.x = viewHi.x - hi.x;
    }
    if (vertical) {
        // Short content rests at the top. In a view from -100 to 100, content from -80 to 420 is
        // moved by -20 to close the gap below it.
        if (hi.y - lo.y <= viewHi.y - viewLo.y || hi.y < viewHi.y) shift.y = viewHi.y - hi.y;
        else if (lo.y > viewLo.y) shift.y = viewLo.y - lo.y;
    }
    list->anchoredPosition += shift;
}

REGISTER_COMPONENT(ScrollRect) {
    type.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("wheelStep", &ScrollRect::wheelStep);
}

}  // namespace engine
