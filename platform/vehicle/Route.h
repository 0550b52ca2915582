#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

// A path for AI drivers: the children of its object are the waypoints, in
// order, at their world positions; with loop the last leads back to the first.
class Route : public Component {
public:
    bool loop = true;

    size_t count() const;
    // World position of waypoint i (taken modulo count); the object's own position when it has none.
    glm::vec3 Point(size_t i) const;
    // Horizontal distance in metres from a world point to the nearest segment of the path.
    float DistanceTo(const glm::vec3& point) const;
    // Metres along the path from waypoint i to the next one.
    float SegmentLength(size_t i) const;
};

}  // namespace engine
