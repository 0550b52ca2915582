/*
 * Loosens the target's parts on a timer and sets off its explosion on contact with the player, two
 * paths that do not depend on each other.
 */
#include "damage/ExplosionTrigger.h"

#include "damage/CarExplosion.h"
#include "damage/DisassembleManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(ExplosionTrigger) {}

void ExplosionTrigger::Start() {
    if (auto* parts = GetComponent<DisassembleManager>()) parts->Sway();
}

void ExplosionTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Player") return;
    // Control and explosion are handled separately, so a missing controller does not stop the
    // blast.
    if (auto* player = collision.gameObject->GetComponent<engine::CarController>()) player->canControl = false;
    if (auto* explosion = gameObject().GetComponentInChildren<CarExplosion>()) explosion->Detonation();
}
