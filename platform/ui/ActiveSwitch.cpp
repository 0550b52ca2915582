/*
 * Registers SetActive by name, so scene files can bind it, and forwards it to the owning object.
 */
#include "platform/ui/ActiveSwitch.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(ActiveSwitch) { type.Method("SetActive", &ActiveSwitch::SetActive); }

void ActiveSwitch::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace engine
