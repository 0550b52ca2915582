/*
 * Maps points between a widget's units and screen pixels through toScreen, and builds the bounds
 * and the hit test on that mapping.
 */
#include "platform/ui/UINode.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::vec2 UINode::ToScreen(glm::vec2 local) const {
    const glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

bool UINode::ToLocal(glm::vec2 screen, glm::vec2& local) const {
    const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    // A determinant near zero has no usable inverse, so local is left untouched.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
    local = {p.x, p.y};
    return true;
}

UIRect UINode::ScreenBounds() const {
    // All four corners are needed because a rotated widget can have its extremes at any of them.
    const glm::vec2 corners[4] = {ToScreen(rect.min()), ToScreen({rect.max().x, rect.y}), ToScreen(rect.max()),
                                  ToScreen({rect.x, rect.max().y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UIRect::FromMinMax(lo, hi);
}

bool UINode::Hit(glm::vec2 screen) const {
    // The clip is tested in pixels but the rectangle in own units, so hits follow a rotated
    // widget's true shape.
    if (!clip.Contains(screen)) return false;
    glm::vec2 local;
    return ToLocal(screen, local) && rect.Contains(local);
}

}  // namespace engine
