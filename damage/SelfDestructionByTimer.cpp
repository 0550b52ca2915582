/*
 * Each enabling starts a timed sequence that ends by destroying the whole object, not just this
 * component. AutoDestrTime is read when the sequence reaches its wait.
 */
#include "damage/SelfDestructionByTimer.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SelfDestructionByTimer) { type.Field("AutoDestrTime", &SelfDestructionByTimer::AutoDestrTime); }

void SelfDestructionByTimer::OnEnable() { StartSequence(DestroyLater()); }

engine::Sequence SelfDestructionByTimer::DestroyLater() {
    co_await engine::WaitSeconds(AutoDestrTime);
    engine::Object::Destroy(&gameObject());
}
