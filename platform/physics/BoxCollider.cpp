/*
 * Gives Collider a Bullet box and a volume, both computed from size times the scale passed in.
 * Change size through SetSize, since writing the field directly skips ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider) {
    Collider::DescribeFields(type);
    type.Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(const glm::vec3& edges) {
    size = edges;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale, bool) const {
    // btBoxShape takes half extents: size (2, 1, 4) at scale 1 gives (1, 0.5, 2).
    const glm::vec3 half = 0.5f * size * scale;
    // Negating the comparisons also refuses NaN, which fails each of them.
    if (!(half.x >= 0.0f && half.y >= 0.0f && half.z >= 0.0f) || !std::isfinite(half.x + half.y + half.z)) {
        Log::Line("[BoxCollider] " + gameObject().name + ": size refused, edges must be finite and not negative");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(bullet::ToBt(half));
}

float BoxCollider::Volume(const glm::vec3& scale, glm::vec3& centroid) const {
    centroid = glm::vec3(0.0f);
    const glm::vec3 edges = size * scale;
    return edges.x * edges.y * edges.z;
}

}  // namespace engine
