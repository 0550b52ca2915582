#include "damage/FallDetection.h"

#include "driving/FinishTrigger.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FallDetection) { type.Field("FirstCol", &FallDetection::FirstCol); }

void FallDetection::Start() { FirstCol = false; }

void FallDetection::OnCollisionEnter(const engine::Collision& collision) {
    if (FirstCol || !collision.gameObject || collision.gameObject->tag != "Plane") return;
    FirstCol = true;
    // In a finish level the landing decides the end, a moment later.
    if (FinishTrigger::Instance) FinishTrigger::Instance->StartEndTimerCoroutine(FinishTrigger::kDummyLandedEndSeconds);
}
