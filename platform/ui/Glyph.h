#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Sprite;

// One character of a font at one pixel size: its metrics, and once drawn,
// where its pixels sit in the glyph atlas. Pixels, y down.
struct Glyph {
    float advance = 0.0f;       // pen movement to the next character
    glm::vec2 offset{0.0f};     // top-left of the ink from the pen on the line's top edge
    glm::vec2 size{0.0f};       // ink size; zero for a space
    const Sprite* page = nullptr;  // atlas page holding the ink
    glm::vec2 uvMin{0.0f};      // ink's top-left in the page
    glm::vec2 uvMax{0.0f};
    bool drawn = false;         // the ink has been rasterised (metrics come first)
};

}  // namespace engine
