#pragma once

#include "platform/core/Component.h"

namespace engine {

// Gives the MeshCollider on its object the mesh that the MeshRenderer there
// draws, when the object first appears, so that a car body collides with the
// shape it shows (and a dent can change both). A missing renderer, mesh or
// collider is logged and leaves things as they are.
class MeshColliderSource : public Component {
public:
    void Awake() override;
};

}  // namespace engine
