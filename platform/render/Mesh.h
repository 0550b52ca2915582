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
    // The same normals, worked out again only where they can have changed
    // when just the given vertices moved: at every vertex that shares a
    // triangle with one of them (a dent touches a small part of a fine mesh).
    void RecalculateNormals(const std::vector<uint32_t>& moved);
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

    // Which triangles each vertex belongs to, built when a partial update
    // first needs it: the triangles of vertex v are
    // vertexTriangles_[vertexTrianglesStart_[v] .. vertexTrianglesStart_[v + 1]).
    void BuildVertexTriangles();
    glm::vec3 NormalAt(uint32_t vertex) const;  // from the faces around it
    std::vector<uint32_t> vertexTrianglesStart_;
    std::vector<uint32_t> vertexTriangles_;       // first index of each triangle in triangles_
    unsigned long vertexTrianglesRevision_ = 0;  // triangleRevision_ they were built for
    std::vector<unsigned> visited_;               // per vertex: the partial update that last reached it
    unsigned visit_ = 0;
};

}  // namespace engine
