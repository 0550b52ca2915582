#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

// The root of a screen interface. Its widgets are laid out on a reference
// resolution (canvas units) that is scaled to the screen: the scale follows
// the width, the height, or (matchWidthOrHeight between 0 and 1) a blend of
// the two on a logarithmic scale. Canvases with a higher sortingOrder draw on
// top and take pointer presses first (ties in the order they were enabled);
// a canvas inside another canvas is drawn as part of it. A top inset keeps a
// strip along the top edge free (a banner's), the widgets laid out below it.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units
    float matchWidthOrHeight = 0.5f;                   // 0 follows the width, 1 the height
    int sortingOrder = 0;
    float topInset = 0.0f;  // canvas units kept free along the top edge

    // Screen pixels per canvas unit on a screen of that size (pixels).
    float ScaleFactor(glm::vec2 screenPixels) const;

    // The enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
