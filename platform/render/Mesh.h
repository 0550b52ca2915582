#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"

namespace engine {

// Triangle geometry in an object's own space (metres): positions, normals,
// optional per-vertex colours and triangle indices. The outward side of a
// triangle (a, b, c) is the one cross(b - a, c - a) points to. Every change
// raises revision(), so the renderer re-uploads a mesh only after it changed.
// Meshes are shared through std::shared_ptr; Clone() gives an independent copy.
class Mesh {
public:
    std::string name;

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    // Empty, or one colour per vertex that multiplies the material colour.
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // Three vertex indices per triangle.
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    // Replacing positions also recalculates the bounds.
    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    void SetTriangles(std::vector<uint32_t> triangles);
    // In-place edits (denting); call RecalculateBounds (and RecalculateNormals) afterwards.
    std::vector<glm::vec3>& EditPositions();

    // Area-weighted normals of the triangles that share each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return triangles_.size() / 3; }
    // Starts at 1 and grows with every change.
    unsigned long revision() const { return revision_; }
    // Grows only when the triangles change (a dent moves vertices and leaves them).
    unsigned long triangleRevision() const { return triangleRevision_; }

    // Whether the renderer can draw it; otherwise error says what is wrong.
    bool IsValid(std::string& error) const;

    std::shared_ptr<Mesh> Clone() const;

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    unsigned long revision_ = 1;
    unsigned long triangleRevision_ = 1;
};

}  // namespace engine
