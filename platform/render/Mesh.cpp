#include "platform/render/Mesh.h"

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

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++revision_;
    ++triangleRevision_;
}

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
        s = len > 1e-12f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(sums);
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
