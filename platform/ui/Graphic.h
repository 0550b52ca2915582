#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class ComponentType;
class UIMesh;
struct UINode;

// A widget that draws: an image or a text. With raycastTarget it catches
// pointer presses on its rectangle, for the button or slider above it or
// simply to keep them from what lies beneath.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // RGBA 0..1
    bool raycastTarget = true;
    // The look a button or slider gives it (pressed, disabled), multiplied into color; set by them.
    glm::vec4 tint{1.0f};

    // Adds this frame's quads; node is where the layout pass placed it.
    virtual void Populate(UIMesh& mesh, const UINode& node) = 0;

    // The colour drawn: color by tint by the alpha of the canvas groups above.
    glm::vec4 DrawColor(const UINode& node) const;

    // Registers the fields every graphic has.
    static void DescribeFields(ComponentType& type);
};

}  // namespace engine
