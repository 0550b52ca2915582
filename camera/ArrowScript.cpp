/*
 * Hides its object in Awake and, in LateUpdate, turns it toward the shared static checkpoint while
 * one is set.
 */
#include "camera/ArrowScript.h"

#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<engine::Object> ArrowScript::checkpoint;

REGISTER_COMPONENT(ArrowScript) {}

void ArrowScript::Awake() { gameObject().SetActive(false); }

void ArrowScript::LateUpdate() {
    if (checkpoint) transform().LookAt(checkpoint->transform());
}
