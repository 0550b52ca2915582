/*
 * Converts between corner offsets and the stored position and size, and resolves a widget against
 * its parent's rectangle. Place is pure arithmetic, while screenRect has UITree locate the widget
 * first.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UITree.h"

namespace engine {

// With size 100, pivot 0.5 and position 0 the corners are -50 and 50; moving the lower one to -70
// gives size 120 and position -10.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 keepMax = offsetMax();
    sizeDelta = keepMax - offset;
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 keepMin = offsetMin();
    sizeDelta = offset - keepMin;
    anchoredPosition = keepMin + sizeDelta * pivot;
}

UIRect RectTransform::Place(const UIRect& parentRect, glm::vec2& pivotInParent) const {
    const glm::vec2 lo = parentRect.min() + parentRect.size() * anchorMin + offsetMin();
    const glm::vec2 hi = parentRect.min() + parentRect.size() * anchorMax + offsetMax();
    // In a parent from 0 to 200, stretched with offsets 10 and -10, the edges are 10 and 190, the
    // pivot 100 and the result -90 to 90.
    pivotInParent = lo + (hi - lo) * pivot;
    return UIRect::FromMinMax(lo - pivotInParent, hi - pivotInParent);
}

UIRect RectTransform::screenRect() const {
    UINode node;
    if (!UITree::Locate(gameObject(), node)) return {};
    return node.ScreenBounds();
}

REGISTER_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
