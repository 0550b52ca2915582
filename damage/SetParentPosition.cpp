/*
 * Hands this object's local pose to its parent once, at start.
 */
#include "damage/SetParentPosition.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SetParentPosition) {}

void SetParentPosition::Start() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    parent->SetLocalPosition(transform().localPosition());
    parent->SetLocalRotation(transform().localRotation());
    // Cleared only after the parent has copied the pose, which would otherwise be lost.
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
