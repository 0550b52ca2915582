#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

// What a collision callback gets: valid during the call only.
struct Collision {
    // Where the two touch; empty on exit.
    std::vector<ContactPoint> contacts;
    // The other body's object, or the other collider's object when it has no body.
    Object* gameObject = nullptr;
    // The other body; nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The other collider of the first contact (of the pair's first collider on exit).
    Collider* collider = nullptr;
    // Velocity of the other body minus this one's before the step that reported
    // it, m/s: a car driving into a wall gets one against its motion.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
