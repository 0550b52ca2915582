/*
 * Switches its object off on enabling when no replay recorder instance is set.
 */
#include "round/ShownWithReplay.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "round/ReplayRecorder.h"

REGISTER_COMPONENT(ShownWithReplay) {}

void ShownWithReplay::OnEnable() {
    if (!ReplayRecorder::Instance) gameObject().SetActive(false);
}
