/*
 * Raises a shared event at a detector's first contact with a "Plane"-tagged object; FirstCol then
 * silences that detector until Start clears it.
 */
#include "damage/FallDetection.h"

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"

engine::Event<> FallDetection::landed;

REGISTER_COMPONENT(FallDetection) { type.Field("FirstCol", &FallDetection::FirstCol); }

void FallDetection::Start() { FirstCol = false; }

void FallDetection::OnCollisionEnter(const engine::Collision& collision) {
    if (FirstCol || !collision.gameObject || collision.gameObject->tag != "Plane") return;
    FirstCol = true;
    landed.Raise();
}
