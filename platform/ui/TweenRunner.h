#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace engine {

// The move of one object along a path of points, added to the object by Tween.
class TweenRunner : public Component {
public:
    // Starts a move through points (the first is where the object is now) over seconds of game time.
    void Move(std::vector<glm::vec3> points, float seconds);
    void Stop();
    bool moving() const { return IsRunning(handle_); }

    // Where the object is along the move: anchoredPosition for a widget, else the local position.
    glm::vec3 position() const;

private:
    Sequence Run(std::vector<glm::vec3> points, float seconds);
    void Place(const glm::vec3& p);

    SequenceHandle handle_ = 0;
};

}  // namespace engine
