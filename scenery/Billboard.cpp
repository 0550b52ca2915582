/*
 * Turns the object by a yaw and a pitch worked out from the offset to the main camera; with no
 * camera, or one at practically the same spot, the rotation stays.
 */
#include "scenery/Billboard.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(Billboard) { type.Field("upright", &Billboard::upright); }

void Billboard::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    glm::vec3 toCamera = camera->transform().position() - transform().position();
    if (upright) toCamera.y = 0.0f;
    if (glm::length(toCamera) < 1e-4f) return;
    toCamera = glm::normalize(toCamera);
    // An offset along +x gives a yaw of 90 degrees.
    const float yaw = glm::degrees(std::atan2(toCamera.x, toCamera.z));
    const float pitch = -glm::degrees(std::asin(toCamera.y));
    transform().SetRotation(engine::Transform::EulerToQuat({pitch, yaw, 0.0f}));
}
