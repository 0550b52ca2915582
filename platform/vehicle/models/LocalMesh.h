#pragma once

#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// Puts a part's mesh into the part's own space.
class LocalMesh {
public:
    // Moves the mesh so that its bounds are centred on its origin; returns where
    // that centre was, which is where the part's origin goes.
    static glm::vec3 Centre(Mesh& mesh);
};

}  // namespace engine
