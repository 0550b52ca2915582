/*
 * Each LateUpdate picks the object to follow, turns its forward direction into a level heading,
 * then eases the camera towards a point behind and above it. heading_ and placed_ carry over
 * between frames: the first gives the easing its starting direction, the second makes the first
 * placement a jump.
 */
#include "platform/vehicle/FollowCarCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

namespace engine {

REGISTER_COMPONENT(FollowCarCamera) {
    type.Field("target", &FollowCarCamera::target)
        .Field("distance", &FollowCarCamera::distance)
        .Field("height", &FollowCarCamera::height)
        .Field("sharpness", &FollowCarCamera::sharpness);
}

void FollowCarCamera::LateUpdate() {
    const Transform* followed = nullptr;
    if (target) followed = &target->transform();
    else if (const CarController* car = CarController::Current()) followed = &car->transform();
    if (!followed) return;

    // Follow the heading on the ground only, so that a car on its roof does not turn the view over.
    glm::vec3 forward = followed->forward();
    forward.y = 0.0f;
    // A car pointing almost straight up or down has a horizontal part shorter than 0.01, too short
    // to normalise reliably, so the last heading is kept.
    if (glm::dot(forward, forward) > 1e-4f) forward = glm::normalize(forward);
    else forward = heading_;
    // The exponential keeps the catch-up rate independent of the frame rate: sharpness 6 at 1/60 s
    // gives 1 - e^-0.1, about 0.095 of the gap.
    const float ease = placed_ ? 1.0f - std::exp(-sharpness * Time::deltaTime()) : 1.0f;
    heading_ = glm::normalize(heading_ + (forward - heading_) * ease);

    const glm::vec3 focus = followed->position() + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 wanted = followed->position() - heading_ * distance + glm::vec3(0.0f, height, 0.0f);
    transform().SetPosition(placed_ ? transform().position() + (wanted - transform().position()) * ease : wanted);
    transform().LookAt(focus);
    placed_ = true;
}

}  // namespace engine
