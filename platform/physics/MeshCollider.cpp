#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <cstring>
#include <optional>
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
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        if (mesh.triangles[i] >= mesh.vertices.size()) {
            return "triangle " + std::to_string(i / 3) + " names a vertex it does not have";
        }
    }
    // One triangle with an area is enough: a dented body finds one among its first.
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.triangles[i]];
        const glm::vec3 ab = mesh.vertices[mesh.triangles[i + 1]] - a;
        const glm::vec3 ac = mesh.vertices[mesh.triangles[i + 2]] - a;
        if (glm::length(glm::cross(ab, ac)) > 1e-9f) return "";
    }
    return "no triangle has any area (all its points lie on one line)";
}

// A mesh of more vertices than this gets the hull of its outermost vertex in
// each of as many directions, which keeps a car body's hull to a few hundred
// corners (and a dent in its outline) at a fraction of the cost of an exact hull.
constexpr size_t kHullDirections = 192;
// The search for the outermost vertex runs kRuns independent runs of kLanes
// vertices side by side, so that no comparison waits for the one before, over
// blocks of kBlock vertices whose bounds tell which blocks can hold it.
constexpr size_t kLanes = 4;
constexpr size_t kRuns = 4;
constexpr size_t kStride = kLanes * kRuns;
constexpr size_t kBlock = 4 * kStride;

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

const std::vector<glm::vec3>& HullDirections() {
    static const std::vector<glm::vec3> directions = Directions(kHullDirections);
    return directions;
}

float Reach(const glm::vec3& d, float x, float y, float z) { return d.x * x + d.y * y + d.z * z; }

// Vertex coordinates apart (x, y, z arrays), padded to whole blocks with
// NaN, whose reach never wins, and each block's bounds.
struct Coordinates {
    std::vector<float> xs, ys, zs;
    std::vector<glm::vec3> low, high;

    void Assign(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>* only = nullptr) {
        const size_t count = only ? only->size() : vertices.size();
        const size_t blocks = (count + kBlock - 1) / kBlock;
        xs.assign(blocks * kBlock, NAN);
        ys.assign(blocks * kBlock, NAN);
        zs.assign(blocks * kBlock, NAN);
        low.assign(blocks, glm::vec3(INFINITY));
        high.assign(blocks, glm::vec3(-INFINITY));
        for (size_t i = 0; i < count; ++i) {
            const glm::vec3& v = vertices[only ? (*only)[i] : i];
            xs[i] = v.x;
            ys[i] = v.y;
            zs[i] = v.z;
            low[i / kBlock] = glm::min(low[i / kBlock], v);
            high[i / kBlock] = glm::max(high[i / kBlock], v);
        }
    }
};

using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using LaneIndices = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

// No vertex: what a search that found none beating its start returns.
constexpr uint32_t kNone = UINT32_MAX;

struct Farthest {
    uint32_t index;
    float reach;

    // Further along, or as far and earlier in the list.
    bool Beats(const Farthest& other) const {
        return reach > other.reach || (reach == other.reach && index < other.index);
    }
};

// The furthest any point inside the bounds reaches along d. Rounding keeps
// each product and sum on its side, so no vertex inside reaches further.
float BoundReach(const glm::vec3& d, const glm::vec3& low, const glm::vec3& high) {
    return std::max(d.x * low.x, d.x * high.x) + std::max(d.y * low.y, d.y * high.y) +
           std::max(d.z * low.z, d.z * high.z);
}

// The first of the vertices in [begin, begin + kBlock) furthest along d.
Farthest OutermostInBlock(const glm::vec3& d, const Coordinates& c, size_t begin) {
    Lanes reach[kRuns];
    LaneIndices best[kRuns];
    for (size_t run = 0; run < kRuns; ++run) {
        reach[run] = Lanes{} - INFINITY;
        for (size_t k = 0; k < kLanes; ++k) best[run][k] = static_cast<int32_t>(begin + run * kLanes + k);
    }
    for (size_t i = begin; i < begin + kBlock; i += kStride) {
        for (size_t run = 0; run < kRuns; ++run) {
            const size_t at = i + run * kLanes;
            Lanes x, y, z;
            std::memcpy(&x, c.xs.data() + at, sizeof x);
            std::memcpy(&y, c.ys.data() + at, sizeof y);
            std::memcpy(&z, c.zs.data() + at, sizeof z);
            const Lanes r = d.x * x + d.y * y + d.z * z;
            const LaneIndices further = r > reach[run];
            LaneIndices index{};
            for (size_t k = 0; k < kLanes; ++k) index[k] = static_cast<int32_t>(at + k);
            reach[run] = further ? r : reach[run];
            best[run] = further ? index : best[run];
        }
    }
    Farthest out{static_cast<uint32_t>(best[0][0]), reach[0][0]};
    for (size_t run = 0; run < kRuns; ++run) {
        for (size_t k = 0; k < kLanes; ++k) {
            const Farthest lane{static_cast<uint32_t>(best[run][k]), reach[run][k]};
            if (lane.Beats(out)) out = lane;
        }
    }
    return out;
}

// The first vertex furthest along d (the lowest index among equals), or
// start when none beats it; only blocks that can reach as far are looked at.
Farthest Outermost(const glm::vec3& d, const Coordinates& c, Farthest start = {kNone, -INFINITY}) {
    Farthest out = start;
    for (size_t b = 0; b < c.low.size(); ++b) {
        if (BoundReach(d, c.low[b], c.high[b]) < out.reach) continue;
        const Farthest inBlock = OutermostInBlock(d, c, b * kBlock);
        if (inBlock.Beats(out)) out = inBlock;
    }
    return out;
}

// The vertices that differ between two meshes of the same vertex count, in order.
std::vector<uint32_t> Moved(const std::vector<glm::vec3>& before, const std::vector<glm::vec3>& after) {
    std::vector<uint32_t> moved;
    for (size_t i = 0; i < after.size(); ++i) {
        if (before[i] != after[i]) moved.push_back(static_cast<uint32_t>(i));
    }
    return moved;
}

}  // namespace

bool MeshCollider::SetMesh(ColliderMesh mesh) {
    const std::string problem = Problem(mesh);
    if (!problem.empty()) {
        Log::Line("[MeshCollider] " + gameObject().name + ": mesh refused, " + problem);
        mesh_ = {};
        hull_.clear();
        outermost_.clear();
        usable_ = false;
        ShapeChanged();
        return false;
    }
    // A dent moves some vertices of the same mesh: only they are looked at again.
    const bool dent = !outermost_.empty() && mesh.vertices.size() == mesh_.vertices.size();
    const std::vector<uint32_t> moved = dent ? Moved(mesh_.vertices, mesh.vertices) : std::vector<uint32_t>{};
    mesh_ = std::move(mesh);
    usable_ = true;
    // The hull is what a body collides with; working it out here keeps the cost at the call.
    if (dent) {
        FollowDent(moved);
    } else {
        FindHull();
    }
    TakeHull();
    ShapeChanged();
    return true;
}

void MeshCollider::FindHull() {
    outermost_.clear();
    if (mesh_.vertices.size() <= kHullDirections) return;
    Coordinates all;
    all.Assign(mesh_.vertices);
    for (const glm::vec3& d : HullDirections()) outermost_.push_back(Outermost(d, all).index);
}

void MeshCollider::FollowDent(const std::vector<uint32_t>& moved) {
    if (moved.empty()) return;  // the same mesh again: the same hull
    const std::vector<glm::vec3>& vertices = mesh_.vertices;
    std::vector<char> isMoved(vertices.size(), 0);
    for (uint32_t i : moved) isMoved[i] = 1;
    Coordinates movedOnes;
    movedOnes.Assign(vertices, &moved);
    std::optional<Coordinates> all;  // only when an outermost vertex went in
    const std::vector<glm::vec3>& directions = HullDirections();
    for (size_t k = 0; k < directions.size(); ++k) {
        const glm::vec3& d = directions[k];
        uint32_t& best = outermost_[k];
        // The outermost vertex moved: any of the others may be outermost now.
        if (isMoved[best]) {
            const Farthest passing = Outermost(d, movedOnes);
            if (!all) all.emplace().Assign(vertices);
            best = Outermost(d, *all, {moved[passing.index], passing.reach}).index;
            continue;
        }
        // It stayed, and so did every vertex behind it: only a moved one that
        // reaches as far can pass it.
        const Farthest stayed{best, Reach(d, vertices[best].x, vertices[best].y, vertices[best].z)};
        const Farthest passing = Outermost(d, movedOnes, {kNone, stayed.reach});
        if (passing.index != kNone && Farthest{moved[passing.index], passing.reach}.Beats(stayed)) {
            best = moved[passing.index];
        }
    }
}

void MeshCollider::TakeHull() {
    const std::vector<glm::vec3>& vertices = mesh_.vertices;
    hull_.clear();
    std::vector<char> taken(vertices.size(), outermost_.empty() ? 1 : 0);
    for (uint32_t i : outermost_) taken[i] = 1;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (taken[i]) hull_.insert(hull_.end(), {vertices[i].x, vertices[i].y, vertices[i].z});
    }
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
