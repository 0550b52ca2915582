/*
 * Draws one palette entry on waking and writes it to the drum's material instance.
 */
#include "scenery/BarrelPaint.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(BarrelPaint) { type.Field("drum", &BarrelPaint::drum).Field("palette", &BarrelPaint::palette); }

void BarrelPaint::Awake() {
    if (!drum) {
        if (engine::Transform* child = transform().Find("Drum")) drum = child->object().GetComponent<engine::MeshRenderer>();
    }
    if (!drum || palette.empty()) return;
    // The index must stay below the palette's size, so Range's upper bound has to be exclusive:
    // six colours give 0 to 5.
    const glm::vec4 paint = palette[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
    drum->instanceMaterial()->color = paint;
}
