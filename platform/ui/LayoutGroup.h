#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace engine {

// Lines up the active children that have a RectTransform one after another,
// each at its own size, in hierarchy order (VerticalLayout from the top
// down, HorizontalLayout from left to right), and centres them across the
// line unless controlChildSize stretches them across it. With fitContent the
// group's own length along the line grows or shrinks to hold them (the
// content of a scroll list). Runs in every layout pass.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f};  // left, right, top, bottom; canvas units
    float spacing = 0.0f;     // canvas units between two children
    bool controlChildSize = false;
    bool fitContent = false;

    // Places the children inside the own rectangle (own units) and returns the
    // rectangle after fitContent resized it.
    UIRect Arrange(const UIRect& ownRect);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
