#pragma once

#include <utility>

#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

// The object axis a capsule lies along.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::pair<const char*, CapsuleDirection> values[] = {
        {"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}};
};

// A cylinder with hemispherical ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // from end to end, caps included; never less than twice the radius
    CapsuleDirection direction = CapsuleDirection::Y;

    void SetRadius(float r);
    void SetHeight(float h);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, bool onBody) const override;
    float Volume(const glm::vec3& scale, glm::vec3& centroid) const override;

private:
    // Radius and end-to-end length in metres at that scale.
    std::pair<float, float> Scaled(const glm::vec3& scale) const;
};

}  // namespace engine
