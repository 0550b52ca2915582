/*
 * Turns a capsule's radius, height and direction into a Bullet shape and a volume at the object's
 * scale. MakeShape and Volume both take their sizes from Scaled, so the volume matches the shape
 * that collides. The setters store the new size and then call ShapeChanged, which asks for the
 * shape to be made again.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider) {
    Collider::DescribeFields(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

// The radius follows the larger of the two scales across the axis, so the ends stay round. The
// length is held at twice the radius or more: radius 0.5 and height 2 along Y at scale (2, 1, 3)
// give r = 1.5 and length 3, a sphere.
std::pair<float, float> CapsuleCollider::Scaled(const glm::vec3& scale) const {
    const int along = static_cast<int>(direction);
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float r = radius * across;
    return {r, std::max(height * scale[along], 2.0f * r)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale, bool) const {
    const auto [r, length] = Scaled(scale);
    // Written as !(r > 0) so that a NaN radius is refused as well.
    if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(length)) {
        Log::Line("[CapsuleCollider] " + gameObject().name + ": radius refused, it must be above 0");
        return nullptr;
    }
    // Bullet measures the straight part between the two caps.
    const float straight = length - 2.0f * r;
    switch (direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, straight);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    return nullptr;
}

float CapsuleCollider::Volume(const glm::vec3& scale, glm::vec3& centroid) const {
    centroid = glm::vec3(0.0f);
    const auto [r, length] = Scaled(scale);
    return glm::pi<float>() * r * r * (length - 2.0f * r) + 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

}  // namespace engine
