#include "platform/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    // Each world axis takes the absolute sum of the rotated and scaled half sizes.
    const glm::mat3 m(matrix);
    glm::vec3 e(0.0f);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(m[axis]) * extents[axis];
    return {c, e};
}

Bounds Bounds::FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
