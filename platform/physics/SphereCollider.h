#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // in the object's local space

    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, bool onBody) const override;
    float Volume(const glm::vec3& scale, glm::vec3& centroid) const override;
};

}  // namespace engine
