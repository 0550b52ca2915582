/*
 * Turns the parked car that matches the player's saved choice into an explosive target. Start does
 * everything in one pass: it activates the car, takes away its control and hit points, makes it
 * heavy and adds the trigger that reacts to the ram.
 */
#include "damage/ExplodeCarsContainer.h"

#include <string>

#include "damage/CarHealth.h"
#include "damage/ExplosionTrigger.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(ExplodeCarsContainer) {}

void ExplodeCarsContainer::Start() {
    const std::string chosen = engine::PlayerPrefs::GetString("carName");
    for (engine::CarController* car : gameObject().GetComponentsInChildren<engine::CarController>(true)) {
        engine::Object& target = car->gameObject();
        // Names must match exactly; if none does, no car is changed.
        if (target.name != chosen) continue;
        target.SetActive(true);
        car->canControl = false;
        if (auto* body = target.GetComponent<engine::Rigidbody>()) body->SetMass(kTargetMass);
        // The target never wrecks through hit points: only the player's ram blows it up.
        if (auto* health = target.GetComponent<CarHealth>()) engine::Object::Destroy(health);
        target.AddComponent<ExplosionTrigger>();
    }
}
