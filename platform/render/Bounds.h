#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box in metres, kept as centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // The axis-aligned box around this one carried through a transform.
    Bounds Transformed(const glm::mat4& matrix) const;
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi);
};

}  // namespace engine
