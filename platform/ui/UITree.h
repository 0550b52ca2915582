#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UINode.h"

namespace engine {

class Object;

// The layout pass: places every widget of every active canvas on the screen.
// Layout groups arrange their children on the way down, so what is drawn and
// what takes a press come from the same placement.
class UITree {
public:
    // Every active widget of the root canvases in drawing order: canvases by
    // sortingOrder (ties in the order they were enabled), then parents before children,
    // earlier siblings before later ones. out is cleared first.
    static void Build(glm::vec2 screenPixels, std::vector<UINode>& out);
    // One object placed as Build places it on the current screen; false when
    // it is not active under an active canvas.
    static bool Locate(const Object& object, UINode& out);
    // The current screen size in pixels.
    static glm::vec2 ScreenSize();

private:
    static UINode PlaceCanvas(Object& canvasObject, glm::vec2 screenPixels);
    static UINode PlaceChild(const UINode& parent, Object& child);
    // Lets a layout group arrange the children (and resize the node to hold
    // them) and gives the frame the children are placed in.
    static UINode PrepareChildren(UINode& node);
    static void Visit(UINode node, std::vector<UINode>& out);
};

}  // namespace engine
