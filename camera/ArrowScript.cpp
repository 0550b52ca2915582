/*
 * Hides its object on waking, then in LateUpdate turns it toward the mission's current checkpoint;
 * without a mission or checkpoint it keeps its last heading.
 */
#include "camera/ArrowScript.h"

#include "driving/CPController.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(ArrowScript) {}

void ArrowScript::Awake() { gameObject().SetActive(false); }

void ArrowScript::LateUpdate() {
    CPController* mission = CPController::Instance;
    if (!mission || !mission->currCP) return;
    transform().LookAt(mission->currCP->transform());
}
