/*
 * Turns a camera to its target and moves it by at most one SlideSpeed step a frame. StartFollow
 * lines the camera up with the target's x and switches following on. StopFollow only switches it
 * off and keeps the target.
 */
#include "camera/FinishFollowingCamera.h"

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FinishFollowingCamera) {
    type.Field("targetPos", &FinishFollowingCamera::targetPos)
        .Field("sliding", &FinishFollowingCamera::sliding)
        .Field("SlideSpeed", &FinishFollowingCamera::SlideSpeed)
        .Field("distance2target", &FinishFollowingCamera::distance2target)
        .Method("StopFollow", &FinishFollowingCamera::StopFollow);
}

void FinishFollowingCamera::StartFollow(engine::Object* target) {
    engine::Log::Line("[FinishFollowingCamera] StartFollow()");
    targetPos = target;
    if (target) {
        const glm::vec3 own = transform().position();
        transform().SetPosition({target->transform().position().x, own.y, own.z});
    }
    sliding = true;
}

void FinishFollowingCamera::StopFollow() {
    engine::Log::Line("[FinishFollowingCamera] StopFollow()");
    sliding = false;
}

void FinishFollowingCamera::Update() {
    if (!sliding || !targetPos) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 target = targetPos->transform().position();
    // While both x values are exactly equal, as StartFollow sets them, the camera neither turns
    // nor moves.
    if (own.x == target.x) return;
    transform().LookAt(target);
    const glm::vec3 goal{own.x - distance2target, own.y, target.z};
    const glm::vec3 toGoal = goal - own;
    const float step = SlideSpeed * engine::Time::deltaTime();
    const float length = glm::length(toGoal);
    // A goal within one step is taken directly, which also keeps a zero length out of the
    // division; at length 10 and step 2 the camera covers a fifth of the way.
    transform().SetPosition(length <= step ? goal : own + toGoal * (step / length));
}
