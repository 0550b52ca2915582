#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Text.h"

namespace engine {

class Object;
class UIImage;

// Builds the stand-in ads' interface in code: a canvas drawn above the game's
// own and the panels and texts on it.
class AdCanvas {
public:
    static constexpr int kBannerSortingOrder = 29000;
    static constexpr int kOverlaySortingOrder = 30000;  // above the banner and every canvas of the game

    // A root object with a canvas of that sorting order, kept across scene changes.
    static Object& Root(const std::string& name, int sortingOrder);
    // A child filling the part of parent between the anchors (fractions of
    // it), its corners moved by the offsets (canvas units).
    static Object& Child(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f));
    // A plain rectangle, or the named sprite, that catches presses.
    static UIImage& Image(Object& on, glm::vec4 color, const std::string& sprite = "");
    // A white text.
    static Text& Label(Object& on, const std::string& text, int fontSize, TextAnchor alignment);
};

}  // namespace engine
