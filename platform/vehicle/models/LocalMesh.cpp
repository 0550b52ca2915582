/*
 * Recentres a mesh by shifting its vertices; nothing turns, so the triangles and normals can stay
 * as they are.
 */
#include "platform/vehicle/models/LocalMesh.h"

#include <vector>

namespace engine {

glm::vec3 LocalMesh::Centre(Mesh& mesh) {
    const glm::vec3 centre = mesh.bounds().center;
    std::vector<glm::vec3> positions = mesh.positions();
    for (glm::vec3& p : positions) p -= centre;
    mesh.SetPositions(std::move(positions));
    return centre;
}

}  // namespace engine
