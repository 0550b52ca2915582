/*
 * Each LateUpdate turns the distance to the followed object into a field of view, capped by the
 * angle Start read from the camera, which also returns when there is no target.
 */
#include "camera/FollowZoom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "camera/CameraFollow.h"
#include "camera/DrawnPosition.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FollowZoom) {
    type.Field("framedHeight", &FollowZoom::framedHeight).Field("minFieldOfView", &FollowZoom::minFieldOfView);
}

float FollowZoom::FieldOfViewAt(float distance, float widest) const {
    if (!(distance > 0.0f) || !(framedHeight > 0.0f)) return widest;
    // Framing 7 m from 20 m away takes about 19.9 degrees; from 100 m it takes about 4, which a
    // minimum of 6 overrides.
    const float fits = glm::degrees(2.0f * std::atan(0.5f * framedHeight / distance));
    // std::clamp needs a low bound no higher than the high one, hence the min.
    return std::clamp(fits, std::min(minFieldOfView, widest), widest);
}

void FollowZoom::Start() {
    if (const auto* camera = GetComponent<engine::Camera>()) widest_ = camera->fieldOfView;
}

void FollowZoom::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    const auto* follow = GetComponent<CameraFollow>();
    if (!camera) return;
    if (!follow || !follow->target) {
        camera->fieldOfView = widest_;
        return;
    }
    camera->fieldOfView = FieldOfViewAt(glm::distance(transform().position(), DrawnPosition(*follow->target)), widest_);
}
