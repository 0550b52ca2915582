#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The first thing a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body; nullptr for a static collider
    glm::vec3 point{0.0f};           // world position, metres
    glm::vec3 normal{0.0f};          // world unit surface normal at the point
    float distance = 0.0f;           // metres from the ray's origin
};

}  // namespace engine
