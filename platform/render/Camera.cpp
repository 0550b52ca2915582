/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * picks the camera to draw through. Enabling a camera puts it in one list shared by the whole
 * program, disabling or destroying it takes it out, and main() searches that list.
 * WorldToScreenPoint chains both matrices to get from a world point to pixels.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

template <>
struct EnumNames<CameraClear> {
    static constexpr std::pair<const char*, CameraClear> values[] = {{"Sky", CameraClear::Sky},
                                                                     {"SolidColor", CameraClear::SolidColor}};
};

namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

REGISTER_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
}

glm::mat4 Camera::viewMatrix() const {
    // The game looks along +z; OpenGL's view space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * transform().worldToLocalMatrix();
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    // Keeps the far plane beyond the near one, since equal planes would divide by zero in the
    // projection: near 0.3 with far 0.1 gives far 0.303.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.01f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 0.01f), nearPlane,
                            farPlane);
}

void Camera::LookAt(const glm::vec3& worldTarget) { transform().LookAt(worldTarget); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(float(screenWidth) / float(std::max(screenHeight, 1))) * view;
    // Clip w is near zero for a point level with the camera; such a point lands mid-screen instead
    // of dividing by zero. On a 1920x1080 screen ndc (0, 0) gives pixel (960, 540).
    const glm::vec2 ndc = std::abs(clip.w) > 1e-6f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc.x * 0.5f + 0.5f) * float(screenWidth), (ndc.y * 0.5f + 0.5f) * float(screenHeight), -view.z};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Covers a camera destroyed while still enabled, which would leave a dangling pointer for main().
// Erasing an absent camera does nothing.
Camera::~Camera() { std::erase(Enabled(), this); }

}  // namespace engine
