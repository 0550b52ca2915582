#pragma once

#include <string>

namespace engine {

class Object;

// Moves objects along named paths: from where the object is now through
// every point of the path in order, at an even speed (linear easing), in the
// given game seconds. A new move of the same object replaces the one under
// way; a move dies with its object.
class Tween {
public:
    // false, with a log line, when the path does not exist or has no points.
    static bool MoveAlongPath(Object& object, const std::string& pathName, float seconds);
    // Ends the object's move where it is now.
    static void Stop(Object& object);
    static bool IsMoving(const Object& object);
};

}  // namespace engine
