/*
 * Switches off child pieces that have dropped below a height fixed on enabling.
 */
#include "platform/fracture/LoosePieces.h"

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace engine {

// A wall at height 3 gives a floor at -47.
void LoosePieces::OnEnable() { floor_ = transform().position().y - kFallLimit; }

void LoosePieces::AfterPhysicsStep() {
    const Camera* camera = Camera::main();
    for (Transform* piece : transform().children()) {
        if (!piece->object().activeSelf() || piece->position().y >= floor_) continue;
        // Without a main camera, falling below floor_ is enough.
        if (camera && glm::distance(camera->transform().position(), piece->position()) < kOutOfSight) continue;
        piece->object().SetActive(false);
    }
}

}  // namespace engine
