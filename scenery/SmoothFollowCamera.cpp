/*
 * Each late update eases the camera toward a point behind and above the target, then aims it from
 * the place it actually reached. Without a target it stays where it is.
 */
#include "scenery/SmoothFollowCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SmoothFollowCamera) {
    type.Field("target", &SmoothFollowCamera::target)
        .Field("distance", &SmoothFollowCamera::distance)
        .Field("height", &SmoothFollowCamera::height)
        .Field("lookHeight", &SmoothFollowCamera::lookHeight)
        .Field("smoothTime", &SmoothFollowCamera::smoothTime);
}

void SmoothFollowCamera::LateUpdate() {
    if (!target) return;
    const engine::Transform& t = target->transform();
    glm::vec3 back(-t.forward().x, 0.0f, -t.forward().z);
    // A target pointing straight up or down has no level heading, so "behind" falls back to -z.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 wanted = t.position() + back * distance + glm::vec3(0.0f, height, 0.0f);
    // Frame-rate independent easing: the same share of the gap closes per game second at any frame rate.
    const float share = smoothTime > 0.0f ? 1.0f - std::exp(-engine::Time::deltaTime() / smoothTime) : 1.0f;
    // With the default 0.35 s, a 0.02 s frame closes about 5.6% of the gap.
    const glm::vec3 position = transform().position() + (wanted - transform().position()) * share;
    const glm::vec3 look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f) - position;
    // Too close to give a direction, so only the position changes and the old rotation stays.
    if (glm::length(look) < 1e-4f) {
        transform().SetPosition(position);
        return;
    }
    const glm::vec3 f = glm::normalize(look);
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // A point below the camera gives a positive pitch: 2 m down over 8 m is about 14 degrees.
    const float pitch = -glm::degrees(std::asin(f.y));
    transform().SetPositionAndRotation(position, engine::Transform::EulerToQuat({pitch, yaw, 0.0f}));
}
