#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Plain geometry for a mesh collider: vertices in the collider object's local
// space (metres) and three vertex indices per triangle.
struct ColliderMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

}  // namespace engine
