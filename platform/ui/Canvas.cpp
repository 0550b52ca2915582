/*
 * Works out how many screen pixels a canvas unit covers and keeps one shared list of enabled
 * canvases. Canvases enter and leave that list through OnEnable and OnDisable, so its order is the
 * enabling order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenPixels) const {
    // A zero size would divide by zero or give an infinite logarithm below, so such sizes count as
    // unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPixels.x <= 0.0f ||
        screenPixels.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 with match 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float byHeight = std::log2(screenPixels.y / referenceResolution.y);
    // With a 1920x1080 reference on a 3840x1080 screen, byWidth is 1 and byHeight 0: match 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::OnEnable() { Enabled().push_back(this); }

void Canvas::OnDisable() { std::erase(Enabled(), this); }

REGISTER_COMPONENT(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("topInset", &Canvas::topInset);
}

}  // namespace engine
