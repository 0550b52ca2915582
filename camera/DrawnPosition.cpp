#include "camera/DrawnPosition.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

glm::vec3 DrawnPosition(const engine::Object& object) {
    const auto* body = object.GetComponentInParent<engine::Rigidbody>();
    if (body && body->interpolate) {
        // Writing the blends twice in a frame changes nothing.
        if (auto* physics = engine::PhysicsWorld::Existing()) physics->Render();
    }
    return object.transform().position();
}
