/*
 * Adds mouse movement to two stored angles, rebuilds the rotation from them, then moves along the
 * resulting forward and right axes.
 */
#include "camera/FlyCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FlyCamera) {
    type.Field("lookSpeed", &FlyCamera::lookSpeed)
        .Field("moveSpeed", &FlyCamera::moveSpeed)
        .Field("rotationX", &FlyCamera::rotationX)
        .Field("rotationY", &FlyCamera::rotationY);
}

void FlyCamera::Update() {
    rotationX += engine::Input::GetAxis("Mouse X") * lookSpeed;
    rotationY += engine::Input::GetAxis("Mouse Y") * lookSpeed;
    // Stops the view from tipping over backwards: 80 plus 15 gives 90, not 95.
    rotationY = std::clamp(rotationY, -kPitchLimit, kPitchLimit);

    const glm::quat heading = glm::angleAxis(glm::radians(rotationX), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(glm::radians(rotationY), glm::vec3(-1.0f, 0.0f, 0.0f));
    engine::Transform& t = transform();
    // Pitch applies first and heading then turns it about the upright axis, so the camera never
    // rolls. Set before the moves below, which read the new axes.
    t.SetLocalRotation(heading * pitch);

    t.SetPosition(t.position() + t.forward() * moveSpeed * engine::Input::GetAxis("Vertical"));
    t.SetPosition(t.position() + t.right() * moveSpeed * engine::Input::GetAxis("Horizontal"));
}
