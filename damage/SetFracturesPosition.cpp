/*
 * Copies this object's local position and rotation to the generated pieces once, at start. Without
 * fracture geometry or pieces it does nothing.
 */
#include "damage/SetFracturesPosition.h"

#include "platform/core/Object.h"
#include "platform/fracture/PrefracturedGeometry.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SetFracturesPosition) {}

void SetFracturesPosition::Start() {
    const auto* fracture = GetComponent<engine::PrefracturedGeometry>();
    engine::Object* pieces = fracture ? fracture->generatedPieces() : nullptr;
    if (!pieces) return;
    // Local values match in the world only under equally placed parents.
    pieces->transform().SetLocalPosition(transform().localPosition());
    pieces->transform().SetLocalRotation(transform().localRotation());
}
