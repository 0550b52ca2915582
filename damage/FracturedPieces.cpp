/*
 * Removes the broken pieces one game second after they are enabled, which keeps debris from piling
 * up.
 */
#include "damage/FracturedPieces.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FracturedPieces) {}

void FracturedPieces::OnEnable() { StartSequence(DestroyLater()); }

engine::Sequence FracturedPieces::DestroyLater() {
    co_await engine::WaitSeconds(1.0);
    engine::Object::Destroy(&gameObject());
}
