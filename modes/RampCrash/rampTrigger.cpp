/*
 * Writes one fixed value, so further entries change nothing, and nothing here restores the old far
 * plane.
 */
#include "modes/RampCrash/rampTrigger.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(rampTrigger) { type.Field("cam", &rampTrigger::cam); }

void rampTrigger::OnTriggerEnter(engine::Collider&) {
    if (cam) cam->farClipPlane = kJumpFarPlane;
}
