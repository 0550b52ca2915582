#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// One point where two colliders touch, seen from one of them.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, metres
    glm::vec3 normal{0.0f};  // world unit vector from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the two interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
