/*
 * Stores triangle geometry and keeps the bounds, normals and change counters derived from it.
 * Normals come either from one pass over the whole mesh or, after a small move, from a
 * vertex-to-triangle table that is rebuilt when the triangles or the vertex count change. Both
 * passes sum the same face vectors, so their results can be mixed in one mesh. Setters do not
 * check that the arrays fit together; IsValid does that once the mesh is assembled.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    ++revision_;
}

// The second counter marks the vertex-to-triangle table as stale, which moving vertices does not.
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++revision_;
    ++triangleRevision_;
}

// The revision rises at the call, not at the writes that follow, so take the reference anew for
// each round of edits.
std::vector<glm::vec3>& Mesh::EditPositions() {
    ++revision_;
    return positions_;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(positions_.size(), glm::vec3(0.0f));
    const size_t n = positions_.size();
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a >= n || b >= n || c >= n) continue;  // IsValid reports it; never read past the end
        // The unnormalised cross product is twice the area: larger faces weigh more.
        const glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (glm::vec3& s : sums) {
        const float len = glm::length(s);
        // A vertex without usable faces has a sum near zero; dividing by its length would give
        // non-finite values, so it points up instead.
        s = len > 1e-12f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(sums);
    ++revision_;
}

// Builds the table by counting, summing and filling. Counts are stored one place late so that the
// running sum turns them into start offsets. For 4 vertices and triangles (0,1,2), (0,2,3) the
// counts 2,1,2,1 become starts 0,2,3,5,6, and vertex 2 owns entries 3 and 4, holding triangle
// offsets 0 and 3.
void Mesh::BuildVertexTriangles() {
    const size_t n = positions_.size();
    vertexTrianglesStart_.assign(n + 1, 0);
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        ++vertexTrianglesStart_[a + 1];
        ++vertexTrianglesStart_[b + 1];
        ++vertexTrianglesStart_[c + 1];
    }
    for (size_t v = 0; v < n; ++v) vertexTrianglesStart_[v + 1] += vertexTrianglesStart_[v];
    vertexTriangles_.assign(vertexTrianglesStart_[n], 0);
    // Next free entry of each vertex, kept apart because the starts themselves must survive the
    // fill.
    std::vector<uint32_t> filled(vertexTrianglesStart_.begin(), vertexTrianglesStart_.end() - 1);
    // In triangle order, so that each vertex adds its faces up in the order the whole-mesh pass does.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        for (uint32_t v : {a, b, c}) vertexTriangles_[filled[v]++] = static_cast<uint32_t>(t);
    }
    vertexTrianglesRevision_ = triangleRevision_;
    visited_.assign(n, 0);
    visit_ = 0;
}

// Needs no index checks: the table lists only triangles whose three indices were in range.
glm::vec3 Mesh::NormalAt(uint32_t vertex) const {
    glm::vec3 sum(0.0f);
    for (uint32_t i = vertexTrianglesStart_[vertex]; i < vertexTrianglesStart_[vertex + 1]; ++i) {
        const uint32_t t = vertexTriangles_[i];
        const glm::vec3& a = positions_[triangles_[t]];
        sum += glm::cross(positions_[triangles_[t + 1]] - a, positions_[triangles_[t + 2]] - a);
    }
    const float len = glm::length(sum);
    return len > 1e-12f ? sum / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

void Mesh::RecalculateNormals(const std::vector<uint32_t>& moved) {
    const size_t n = positions_.size();
    // Without a normal for each vertex there is nothing to update in part, so do the whole mesh.
    if (normals_.size() != n) {
        RecalculateNormals();
        return;
    }
    // SetPositions can change the vertex count without touching the triangle counter, so both are
    // compared.
    if (vertexTrianglesRevision_ != triangleRevision_ || vertexTrianglesStart_.size() != n + 1) BuildVertexTriangles();
    // A new number for this update makes old marks invalid without clearing the array.
    if (++visit_ == 0) {  // the counter wrapped: start the marks afresh
        std::fill(visited_.begin(), visited_.end(), 0u);
        visit_ = 1;
    }
    for (uint32_t m : moved) {
        if (m >= n) continue;
        for (uint32_t i = vertexTrianglesStart_[m]; i < vertexTrianglesStart_[m + 1]; ++i) {
            const uint32_t t = vertexTriangles_[i];
            for (uint32_t k = 0; k < 3; ++k) {
                const uint32_t v = triangles_[t + k];
                // Neighbouring moved vertices share triangles; the mark keeps each affected normal
                // from being worked out more than once.
                if (visited_[v] == visit_) continue;
                visited_[v] = visit_;
                normals_[v] = NormalAt(v);
            }
        }
    }
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = positions_[0], hi = positions_[0];
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Stops at the first problem and leaves error untouched on success. An empty mesh passes.
bool Mesh::IsValid(std::string& error) const {
    const std::string label = "mesh \"" + name + "\": ";
    if (triangles_.size() % 3 != 0) {
        error = label + std::to_string(triangles_.size()) + " triangle indices is not a multiple of 3";
        return false;
    }
    if (normals_.size() != positions_.size()) {
        error = label + std::to_string(normals_.size()) + " normals for " + std::to_string(positions_.size()) +
                " vertices";
        return false;
    }
    if (!colors_.empty() && colors_.size() != positions_.size()) {
        error = label + std::to_string(colors_.size()) + " colours for " + std::to_string(positions_.size()) +
                " vertices";
        return false;
    }
    for (size_t i = 0; i < triangles_.size(); ++i) {
        if (triangles_[i] >= positions_.size()) {
            error = label + "triangle index " + std::to_string(triangles_[i]) + " at " + std::to_string(i) +
                    " is past the " + std::to_string(positions_.size()) + " vertices";
            return false;
        }
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    return std::make_shared<Mesh>(*this);
}

}  // namespace engine
