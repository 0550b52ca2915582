#pragma once

#include <memory>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// One generated piece of a pre-fractured box, in the box's own space (metres).
struct FracturePiece {
    glm::vec3 center{0.0f};       // where the piece sits in the whole
    std::shared_ptr<Mesh> mesh;   // around center
    glm::vec3 boxSize{0.0f};      // edges of a box piece (a brick); zero for a slab, whose collider is its mesh's hull
    float volume = 0.0f;          // m³
};

}  // namespace engine
