#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// A closed mesh made from the surface of an nx x ny x nz lattice box whose
// points are moved anywhere by a map: every lattice point is one shared
// vertex, so the mesh stays watertight and a dent bends it without tearing.
// Triangles face outward as long as the map keeps the lattice's handedness
// (lattice x, y, z going to the right, up and forward of the result).
class GridSolid {
public:
    // Where lattice point (i, j, k) goes; 0 <= i <= nx and so on, on the box's surface only.
    using Map = std::function<glm::vec3(int i, int j, int k)>;

    // Counts below 1 are raised to 1 with a log line. Each quad is split along
    // its shorter diagonal; normals are smooth.
    static std::shared_ptr<Mesh> Build(int nx, int ny, int nz, const Map& map, std::string name);
};

}  // namespace engine
