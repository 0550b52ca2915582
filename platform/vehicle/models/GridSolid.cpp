/*
 * Walks the six faces of a lattice box, asks the map for a surface point the first time a face
 * needs it, and joins the points into quads of two triangles. The index table gives faces that
 * meet at an edge the same vertices there, which closes the mesh and lets the normals run smoothly
 * across its edges.
 */
#include "platform/vehicle/models/GridSolid.h"

#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> GridSolid::Build(int nx, int ny, int nz, const Map& map, std::string name) {
    std::array<int, 3> n{nx, ny, nz};
    for (int& count : n) {
        if (count < 1) {
            Log::Line("GridSolid: " + name + " has a lattice count of " + std::to_string(count) + "; using 1");
            count = 1;
        }
    }
    const auto cell = [&](int i, int j, int k) {
        return (static_cast<size_t>(k) * (n[1] + 1) + j) * (n[0] + 1) + i;
    };
    // One slot for each lattice point, -1 until it has a vertex. Points inside the box keep -1: of
    // the 27 points of a 2 x 2 x 2 box, 26 become vertices.
    std::vector<int> index(static_cast<size_t>(n[0] + 1) * (n[1] + 1) * (n[2] + 1), -1);
    std::vector<glm::vec3> positions;
    const auto vertex = [&](const std::array<int, 3>& p) -> uint32_t {
        int& slot = index[cell(p[0], p[1], p[2])];
        if (slot < 0) {
            slot = static_cast<int>(positions.size());
            positions.push_back(map(p[0], p[1], p[2]));
        }
        return static_cast<uint32_t>(slot);
    };

    std::vector<uint32_t> triangles;
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
        // A count of at least 1 keeps the two levels apart; with 0 both would be wound as the near
        // face.
        for (int level : {0, n[axis]}) {
            for (int ia = 0; ia < n[a]; ++ia) {
                for (int ic = 0; ic < n[c]; ++ic) {
                    std::array<std::array<int, 3>, 4> corner;
                    const int offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (int q = 0; q < 4; ++q) {
                        corner[q][axis] = level;
                        corner[q][a] = ia + offsets[q][0];
                        corner[q][c] = ic + offsets[q][1];
                    }
                    // cross(a, c) is +axis: the far face keeps this order, the near face turns it round.
                    uint32_t q[4];
                    for (int k = 0; k < 4; ++k) q[k] = vertex(corner[level == 0 ? 3 - k : k]);
                    const float d02 = glm::distance(positions[q[0]], positions[q[2]]);
                    const float d13 = glm::distance(positions[q[1]], positions[q[3]]);
                    // Both splits keep the quad's winding; equal diagonals take the one from
                    // corner 0 to corner 2.
                    if (d02 <= d13) triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
                    else triangles.insert(triangles.end(), {q[0], q[1], q[3], q[1], q[2], q[3]});
                }
            }
        }
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->SetPositions(std::move(positions));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine
