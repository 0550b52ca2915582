#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace engine {

// Where a widget sits inside its parent's rectangle, in canvas units (y up).
// The anchors are fractions of the parent (0,0 its bottom-left corner, 1,1 its
// top-right); anchoredPosition is the pivot's distance from the anchor point
// and sizeDelta what the widget adds to the anchors' span. With both anchors
// at one point sizeDelta is simply the size. The object's local scale and its
// rotation about z apply around the pivot; its local position is not used.
// An object of a canvas without this component fills its parent.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};  // fraction of the own rectangle that stays put when it scales
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Corner offsets: the bottom-left corner's distance from anchorMin's point
    // and the top-right corner's distance from anchorMax's point.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    // Moves one corner and leaves the other where it is.
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The own rectangle (pivot at the origin) inside a parent rectangle given
    // in the parent's own units; pivotInParent receives where the pivot lands.
    UIRect Place(const UIRect& parentRect, glm::vec2& pivotInParent) const;

    // The axis-aligned bounds on the screen in pixels (y down from the top-left
    // corner) as laid out now; empty when the object is not on an active canvas.
    UIRect screenRect() const;
};

}  // namespace engine
