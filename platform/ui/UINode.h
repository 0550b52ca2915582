#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/UIRect.h"

namespace engine {

class Object;
class Canvas;

// One widget as the layout pass placed it on the screen this frame. Valid
// until the next layout pass; object may be destroyed at the end of the frame.
struct UINode {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    // The widget's own units (canvas units, pivot at the origin, y up) to
    // screen pixels (y down from the top-left corner).
    glm::mat3 toScreen{1.0f};
    UIRect rect;      // own rectangle in own units
    UIRect clip;      // pixels: only what lies inside is drawn and can be pressed
    float alpha = 1.0f;        // product of the canvas groups above
    float canvasScale = 1.0f;  // screen pixels per canvas unit of its canvas
    bool interactable = true;  // no canvas group above forbids interaction
    bool blocksRaycasts = true;

    glm::vec2 ToScreen(glm::vec2 local) const;
    // false when the widget is squashed flat (scale 0) and no point maps back.
    bool ToLocal(glm::vec2 screen, glm::vec2& local) const;
    // The axis-aligned pixel bounds of the four corners.
    UIRect ScreenBounds() const;
    // Whether a screen point (pixels) falls on the widget and inside its clip.
    bool Hit(glm::vec2 screen) const;
};

}  // namespace engine
