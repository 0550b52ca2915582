/*
 * Overwrites the tag of each object in the tree that carries a collider; objects without one keep
 * their own tag.
 */
#include "damage/SetTagToAllChildrens.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SetTagToAllChildrens) { type.Field("TagToSet", &SetTagToAllChildrens::TagToSet); }

void SetTagToAllChildrens::Start() {
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        collider->gameObject().tag = TagToSet;
    }
}
