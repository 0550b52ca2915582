#include "platform/vehicle/models/HollowShell.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace engine {

void HollowShell::Line(Mesh& surface, float thickness, const glm::vec4& lining) {
    const auto n = static_cast<uint32_t>(surface.vertexCount());
    std::vector<glm::vec3> positions = surface.positions();
    std::vector<glm::vec4> colors = surface.colors();
    colors.resize(n, glm::vec4(1.0f));
    for (uint32_t v = 0; v < n; ++v) {
        positions.push_back(surface.positions()[v] - surface.normals()[v] * thickness);
        colors.push_back(lining);
    }

    const std::vector<uint32_t>& outer = surface.triangles();
    std::vector<uint32_t> triangles = outer;
    std::set<std::pair<uint32_t, uint32_t>> edges;
    for (size_t k = 0; k + 2 < outer.size(); k += 3) {
        // The lining faces the other way.
        triangles.insert(triangles.end(), {outer[k] + n, outer[k + 2] + n, outer[k + 1] + n});
        for (int e = 0; e < 3; ++e) edges.insert({outer[k + e], outer[k + (e + 1) % 3]});
    }
    // An edge with no twin running the other way borders an opening: a strip
    // from it to the lining's copy of it closes the wall there.
    for (const auto& [a, b] : edges) {
        if (edges.count({b, a})) continue;
        triangles.insert(triangles.end(), {b, a, a + n, b, a + n, b + n});
    }

    surface.SetPositions(std::move(positions));
    surface.SetColors(std::move(colors));
    surface.SetTriangles(std::move(triangles));
    surface.RecalculateNormals();
}

}  // namespace engine
