/*
 * Builds a Bullet sphere and computes its volume, both from the local radius times the largest
 * scale component.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider) {
    Collider::DescribeFields(type);
    type.Field("radius", &SphereCollider::radius);
}

namespace {
float Largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }
}  // namespace

void SphereCollider::SetRadius(float r) {
    radius = r;
    // Assigning the public radius field directly skips this call.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale, bool) const {
    const float r = radius * Largest(scale);
    // The negated test also catches NaN, which r <= 0 would let through; isfinite then stops
    // infinity.
    if (!(r > 0.0f) || !std::isfinite(r)) {
        Log::Line("[SphereCollider] " + gameObject().name + ": radius refused, it must be above 0");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

// Radius 0.5 at scale (1, 2, 1) gives r = 1 and a volume of about 4.19.
float SphereCollider::Volume(const glm::vec3& scale, glm::vec3& centroid) const {
    centroid = glm::vec3(0.0f);
    const float r = radius * Largest(scale);
    return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

}  // namespace engine
