#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

// Geometry checks shared by the model tests.
namespace mesh_checks {

// Edges of a mesh whose vertices are welded by position (hard edges keep
// separate vertices at the same place, computed alike to the last bit): how many have no twin running the
// other way, and how many run the same way twice (a flipped neighbour).
struct Closure {
    int open = 0;
    int doubled = 0;
};

inline Closure EdgeClosure(const engine::Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    std::map<Key, uint32_t> welded;
    std::vector<uint32_t> id(mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 p = mesh.positions()[i] * 1e6f;
        const Key key{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
        id[i] = welded.emplace(key, static_cast<uint32_t>(welded.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = id[t[k + e]], b = id[t[k + (e + 1) % 3]];
            if (a != b) ++directed[{a, b}];
        }
    }
    Closure c;
    for (const auto& [edge, count] : directed) {
        if (count > 1) c.doubled += count - 1;
        if (!directed.count({edge.second, edge.first})) ++c.open;
    }
    return c;
}

// Positive for a closed mesh whose triangles face outward.
inline double SignedVolume(const engine::Mesh& mesh) {
    double v = 0.0;
    const auto& p = mesh.positions();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) v += glm::dot(glm::dvec3(p[t[k]]), glm::cross(glm::dvec3(p[t[k + 1]]), glm::dvec3(p[t[k + 2]])));
    return v / 6.0;
}

inline float MeanEdge(const engine::Mesh& mesh) {
    double sum = 0.0;
    const auto& p = mesh.positions();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        for (int e = 0; e < 3; ++e) sum += glm::distance(p[t[k + e]], p[t[k + (e + 1) % 3]]);
    }
    return t.empty() ? 0.0f : float(sum / double(t.size()));
}

// Longest edge over the shortest height of each triangle: about 1.2 for an
// equilateral one, 2 for half a square, large for a sliver.
inline std::vector<float> Slenderness(const engine::Mesh& mesh) {
    std::vector<float> out;
    const auto& p = mesh.positions();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const glm::vec3 a = p[t[k]], b = p[t[k + 1]], c = p[t[k + 2]];
        const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
        const float area2 = glm::length(glm::cross(b - a, c - a));
        out.push_back(area2 > 0.0f ? longest * longest / area2 : 1e9f);
    }
    return out;
}

inline glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Which Voronoi region of the triangle p falls in decides: a corner, an edge or the face.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The triangles (first index of each) whose bounds come within margin of a
// box; drop y to keep every triangle above or below the box as well.
inline std::vector<size_t> TrianglesNear(const engine::Mesh& mesh, const engine::Bounds& box, float margin,
                                         bool anyHeight = false) {
    std::vector<size_t> near;
    const auto& v = mesh.positions();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        glm::vec3 lo = glm::min(v[t[k]], glm::min(v[t[k + 1]], v[t[k + 2]]));
        glm::vec3 hi = glm::max(v[t[k]], glm::max(v[t[k + 1]], v[t[k + 2]]));
        if (anyHeight) lo.y = hi.y = box.center.y;
        if (glm::all(glm::lessThanEqual(glm::max(box.min() - hi, lo - box.max()), glm::vec3(margin)))) near.push_back(k);
    }
    return near;
}

// Distance from p to those triangles of the mesh, looking no further than reach.
inline float DistanceToSurface(const engine::Mesh& mesh, const std::vector<size_t>& triangles, const glm::vec3& p,
                               float reach = 0.5f) {
    float best = reach;
    const auto& v = mesh.positions();
    const auto& t = mesh.triangles();
    for (const size_t k : triangles) {
        const glm::vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
        const glm::vec3 lo = glm::min(a, glm::min(b, c)) - best, hi = glm::max(a, glm::max(b, c)) + best;
        if (glm::any(glm::lessThan(p, lo)) || glm::any(glm::greaterThan(p, hi))) continue;
        best = std::min(best, glm::distance(p, ClosestOnTriangle(p, a, b, c)));
    }
    return best;
}

inline float DistanceToSurface(const engine::Mesh& mesh, const glm::vec3& p, float reach = 0.5f) {
    return DistanceToSurface(mesh, TrianglesNear(mesh, engine::Bounds{p, glm::vec3(0.0f)}, reach), p, reach);
}

// How many times a ray from p straight up crosses those triangles of the mesh.
inline int CrossingsAbove(const engine::Mesh& mesh, const std::vector<size_t>& triangles, const glm::vec3& p) {
    const auto& v = mesh.positions();
    const auto& t = mesh.triangles();
    int crossings = 0;
    for (const size_t k : triangles) {
        const glm::vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
        // Barycentric coordinates of p in the triangle seen from above (the xz plane).
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-12f) continue;
        const float u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
        const float w = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
        if (u < 0.0f || w < 0.0f || u + w > 1.0f) continue;
        if (u * a.y + w * b.y + (1.0f - u - w) * c.y > p.y) ++crossings;
    }
    return crossings;
}

// Whether p is inside a closed mesh (triangles: all that lie above or below
// p): an odd number of crossings above it. A ray through an edge counts it
// twice or not at all, so three rays a hair apart vote.
inline bool Inside(const engine::Mesh& mesh, const std::vector<size_t>& triangles, const glm::vec3& p) {
    int votes = 0;
    for (const glm::vec3 jitter : {glm::vec3(0.0f), glm::vec3(1.3e-4f, 0, 0.7e-4f), glm::vec3(-0.6e-4f, 0, 1.9e-4f)}) {
        votes += CrossingsAbove(mesh, triangles, p + jitter) % 2;
    }
    return votes >= 2;
}

// How many triangles of the mesh the segment from a to b passes through.
inline int SegmentCrossings(const engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b) {
    const auto& v = mesh.positions();
    const auto& t = mesh.triangles();
    const glm::vec3 d = b - a;
    int crossings = 0;
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        // Moller and Trumbore: barycentric u, w and the share s of the segment where it meets the plane.
        const glm::vec3 e1 = v[t[k + 1]] - v[t[k]], e2 = v[t[k + 2]] - v[t[k]];
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) continue;
        const glm::vec3 q = a - v[t[k]];
        const float u = glm::dot(q, p) / det;
        const glm::vec3 r = glm::cross(q, e1);
        const float w = glm::dot(d, r) / det;
        const float s = glm::dot(e2, r) / det;
        if (u >= 0.0f && w >= 0.0f && u + w <= 1.0f && s >= 0.0f && s <= 1.0f) ++crossings;
    }
    return crossings;
}

inline glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

inline bool Overlap(const engine::Bounds& a, const engine::Bounds& b, float tolerance) {
    const glm::vec3 gap = glm::abs(a.center - b.center) - (a.extents + b.extents);
    return gap.x < -tolerance && gap.y < -tolerance && gap.z < -tolerance;
}

}  // namespace mesh_checks
