#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderMesh.h"

namespace engine {

// A collider shaped by a mesh. On a rigid body it is the mesh's convex hull
// (Bullet cannot move a triangle soup; a mesh of more than 192 vertices gets
// the hull of its outermost vertex in each of 192 directions); as static
// scenery it is the triangle mesh itself unless convex is set.
class MeshCollider : public Collider {
public:
    bool convex = false;

    // Replaces the mesh; the body keeps its velocity and, once it has been
    // set again, its centre of mass. A mesh with no triangle of any area (no
    // triangles, every point on one line), an index out of range or a
    // non-finite vertex is refused with a log line, and the collider is left
    // with no shape: false.
    bool SetMesh(ColliderMesh mesh);
    const ColliderMesh& mesh() const { return mesh_; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, bool onBody) const override;
    float Volume(const glm::vec3& scale, glm::vec3& centroid) const override;

private:
    // The outermost vertex in each hull direction, searched over every vertex.
    void FindHull();
    // The same after a dent moved those vertices (in order) and no others.
    void FollowDent(const std::vector<uint32_t>& moved);
    // hull_ from the outermost vertices, or every vertex of a small mesh.
    void TakeHull();

    ColliderMesh mesh_;
    std::vector<float> hull_;  // x, y, z of the points whose hull a body collides with, unscaled
    std::vector<uint32_t> outermost_;  // per hull direction, the vertex furthest along it; empty for a small mesh
    bool usable_ = false;
};

}  // namespace engine
