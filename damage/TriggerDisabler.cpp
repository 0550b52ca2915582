/*
 * Reacts to a collider entering by deactivating one object, so a single part's touch switches off
 * its whole body.
 */
#include "damage/TriggerDisabler.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(TriggerDisabler) {}

void TriggerDisabler::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    (body ? body->gameObject() : other.gameObject()).SetActive(false);
}
