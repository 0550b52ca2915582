/*
 * Steps a camera along z onto its target's z. StartSlide restores the time scale and switches the
 * motion on. Update tests for arrival before it looks at that switch, so a camera already in place
 * reports without a slide.
 */
#include "camera/CameraSlide.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CameraSlide) {
    // The cast picks the StartSlide without arguments, since the bare name is ambiguous between
    // the two overloads.
    type.Field("startPos", &CameraSlide::startPos)
        .Field("endPos", &CameraSlide::endPos)
        .Field("sliding", &CameraSlide::sliding)
        .Field("SlideSpeed", &CameraSlide::SlideSpeed)
        .Method("StartSlide", static_cast<void (CameraSlide::*)()>(&CameraSlide::StartSlide));
}

void CameraSlide::StartSlide(engine::Object* target) {
    endPos = target;
    StartSlide();
}

void CameraSlide::StartSlide() {
    engine::Time::SetTimeScale(1.0f);
    sliding = true;
}

void CameraSlide::Update() {
    if (!endPos) return;
    glm::vec3 position = transform().position();
    const float goal = endPos->transform().position().z;
    // Comparing with the previous frame logs each arrival once; a target that moves off and is
    // reached again logs again.
    const bool wasOnTarget = standsOnTarget_;
    standsOnTarget_ = position.z == goal;
    if (standsOnTarget_) {
        arrived.Raise();
        if (!wasOnTarget) engine::Log::Line("gameEnd");
        return;
    }
    if (!sliding) return;
    // The step is capped at what is left, so the camera lands on the goal exactly.
    const float step = SlideSpeed * engine::Time::deltaTime();
    position.z = std::abs(goal - position.z) <= step ? goal : position.z + std::copysign(step, goal - position.z);
    transform().SetPosition(position);
}
