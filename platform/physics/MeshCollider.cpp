#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(MeshCollider) {
    Collider::DescribeFields(type);
    type.Field("convex", &MeshCollider::convex);
}

namespace {

// The scaled triangles, filled before the shape that points at them is built.
struct TriangleStore {
    TriangleStore(const ColliderMesh& mesh, const glm::vec3& scale) {
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            triangles.addTriangle(bullet::ToBt(mesh.vertices[mesh.triangles[i]] * scale),
                                  bullet::ToBt(mesh.vertices[mesh.triangles[i + 1]] * scale),
                                  bullet::ToBt(mesh.vertices[mesh.triangles[i + 2]] * scale));
        }
    }
    btTriangleMesh triangles;
};

// A triangle mesh shape that owns its triangles (Bullet's shape only points at them).
class TriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    TriangleMeshShape(const ColliderMesh& mesh, const glm::vec3& scale)
        : TriangleStore(mesh, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

// Why a mesh cannot collide, or "" when it can.
std::string Problem(const ColliderMesh& mesh) {
    if (mesh.triangles.size() < 3 || mesh.triangles.size() % 3 != 0) return "it has no triangles";
    for (const glm::vec3& v : mesh.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not finite";
    }
    float largest = 0.0f;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) {
            return "triangle " + std::to_string(i / 3) + " names a vertex it does not have";
        }
        const glm::vec3 ab = mesh.vertices[b] - mesh.vertices[a];
        const glm::vec3 ac = mesh.vertices[c] - mesh.vertices[a];
        largest = std::max(largest, glm::length(glm::cross(ab, ac)));
    }
    if (largest <= 1e-9f) return "no triangle has any area (all its points lie on one line)";
    return "";
}

// Directions spread evenly over the sphere (a Fibonacci spiral).
std::vector<glm::vec3> Directions(size_t count) {
    std::vector<glm::vec3> out;
    const float turn = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (size_t i = 0; i < count; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(1.0f - y * y);
        out.push_back({r * std::cos(turn * static_cast<float>(i)), y, r * std::sin(turn * static_cast<float>(i))});
    }
    return out;
}

// Points whose convex hull Bullet collides with. A small mesh gives all its
// vertices; a bigger one the outermost vertex in each of kHullDirections
// directions, which keeps a car body's hull to a few hundred corners (and a
// dent in its outline) at a fraction of the cost of an exact hull.
std::vector<glm::vec3> HullCorners(const std::vector<glm::vec3>& vertices) {
    constexpr size_t kHullDirections = 192;
    if (vertices.size() <= kHullDirections) return vertices;
    static const std::vector<glm::vec3> directions = Directions(kHullDirections);
    std::vector<char> taken(vertices.size(), 0);
    for (const glm::vec3& d : directions) {
        size_t best = 0;
        float reach = -INFINITY;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const float r = d.x * vertices[i].x + d.y * vertices[i].y + d.z * vertices[i].z;
            if (r > reach) {
                reach = r;
                best = i;
            }
        }
        taken[best] = 1;
    }
    std::vector<glm::vec3> corners;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (taken[i]) corners.push_back(vertices[i]);
    }
    return corners;
}

}  // namespace

bool MeshCollider::SetMesh(ColliderMesh mesh) {
    const std::string problem = Problem(mesh);
    hull_.clear();
    if (!problem.empty()) {
        Log::Line("[MeshCollider] " + gameObject().name + ": mesh refused, " + problem);
        mesh_ = {};
        usable_ = false;
        ShapeChanged();
        return false;
    }
    mesh_ = std::move(mesh);
    usable_ = true;
    // The hull is what a body collides with; working it out here keeps the cost at the call.
    for (const glm::vec3& v : HullCorners(mesh_.vertices)) hull_.insert(hull_.end(), {v.x, v.y, v.z});
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale, bool onBody) const {
    if (!usable_) return nullptr;
    if (onBody || convex) {
        auto shape = std::make_unique<btConvexHullShape>(hull_.data(), static_cast<int>(hull_.size() / 3),
                                                         static_cast<int>(3 * sizeof(float)));
        shape->setLocalScaling(bullet::ToBt(scale));
        return shape;
    }
    return std::make_unique<TriangleMeshShape>(mesh_, scale);
}

float MeshCollider::Volume(const glm::vec3& scale, glm::vec3& centroid) const {
    // Tetrahedra from the origin to every triangle add up to the enclosed volume.
    float volume = 0.0f;
    glm::vec3 moment(0.0f);
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (size_t i = 0; i + 2 < mesh_.triangles.size(); i += 3) {
        const glm::vec3 a = mesh_.vertices[mesh_.triangles[i]] * scale;
        const glm::vec3 b = mesh_.vertices[mesh_.triangles[i + 1]] * scale;
        const glm::vec3 c = mesh_.vertices[mesh_.triangles[i + 2]] * scale;
        const float v = glm::dot(a, glm::cross(b, c)) / 6.0f;
        volume += v;
        moment += v * (a + b + c) / 4.0f;
    }
    for (const glm::vec3& v : mesh_.vertices) {
        low = glm::min(low, v * scale);
        high = glm::max(high, v * scale);
    }
    if (std::fabs(volume) > 1e-9f) {
        centroid = moment / volume;
        return std::fabs(volume);
    }
    // An open or flat mesh encloses nothing: its bounds stand in.
    centroid = 0.5f * (low + high);
    const glm::vec3 extent = high - low;
    return std::max(extent.x * extent.y * extent.z, 1e-9f);
}

}  // namespace engine
