/*
 * Tests a collision for the wall tag, trying the struck collider's object first and the other
 * body's object second.
 */
#include "damage/WallContact.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

bool WallContact::Is(const engine::Collision& collision) {
    if (collision.collider && collision.collider->gameObject().tag == kTag) return true;
    return collision.gameObject && collision.gameObject->tag == kTag;
}
