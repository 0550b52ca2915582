#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace engine {

// A box, centred on center, with its edges along the object's axes.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // edge lengths in the object's local space

    void SetSize(const glm::vec3& edges);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, bool onBody) const override;
    float Volume(const glm::vec3& scale, glm::vec3& centroid) const override;
};

}  // namespace engine
