#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: a widget's own rectangle in canvas units
// (y up, its pivot at the origin) or an area of the screen in pixels
// (y down from the top-left corner), as each use says.
struct UIRect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // lowest coordinate: the bottom in canvas units, the top in pixels
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the low sides only, so that two touching rectangles never both hold a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UIRect Intersect(const UIRect& other) const;
    static UIRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    bool operator==(const UIRect&) const = default;
};

inline UIRect UIRect::Intersect(const UIRect& other) const {
    const glm::vec2 lo{x > other.x ? x : other.x, y > other.y ? y : other.y};
    glm::vec2 hi{max().x < other.max().x ? max().x : other.max().x, max().y < other.max().y ? max().y : other.max().y};
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    return FromMinMax(lo, hi);
}

}  // namespace engine
