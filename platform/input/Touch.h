#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Began: went down this frame; Moved: moved this frame; Stationary: held
// still; Ended: lifted this frame (the touch is gone the frame after).
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen, or the left mouse button held (fingerId 0).
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels from the top-left corner
    glm::vec2 deltaPosition{0.0f};  // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
