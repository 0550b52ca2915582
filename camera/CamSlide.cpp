/*
 * Slides a camera along z in frame-sized steps toward a point short of a target. StartSlide picks
 * the target and arms one arrival report. Update then either reports or takes a step, and does
 * nothing without a target.
 */
#include "camera/CamSlide.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<CamSlide> CamSlide::Instance;

REGISTER_COMPONENT(CamSlide) {
    type.Field("startPos", &CamSlide::startPos)
        .Field("endPos", &CamSlide::endPos)
        .Field("sliding", &CamSlide::sliding)
        .Field("SlideSpeed", &CamSlide::SlideSpeed)
        .Field("DistanceToManeken", &CamSlide::DistanceToManeken)
        .Method("StartSlide", &CamSlide::StartSlide);
}

void CamSlide::Awake() { Instance = this; }

void CamSlide::StartSlide(engine::Object* target) {
    endPos = target;
    if (target) {
        engine::Transform& t = target->transform();
        // With DistanceToManeken at 5, a target at z 20 moves to 15, and the goal in Update
        // becomes 10.
        t.SetPosition(t.position() - glm::vec3(0.0f, 0.0f, DistanceToManeken));
    }
    sliding = true;
    arrivalDue_ = true;
}

void CamSlide::Update() {
    if (!endPos) return;
    glm::vec3 position = transform().position();
    const float targetZ = endPos->transform().position().z;
    if (position.z == targetZ) {
        if (!arrivalDue_) return;
        // Cleared before the event is raised, so a listener that calls StartSlide again keeps its
        // newly armed report.
        arrivalDue_ = false;
        arrived.Raise();
        engine::Log::Line("gameEnd");
        return;
    }
    if (!sliding) return;
    // The step is capped at what is left, so the camera lands on its goal exactly.
    const float goal = targetZ - DistanceToManeken;
    const float step = SlideSpeed * engine::Time::deltaTime();
    position.z = std::abs(goal - position.z) <= step ? goal : position.z + std::copysign(step, goal - position.z);
    transform().SetPosition(position);
}
