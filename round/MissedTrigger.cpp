#include "round/MissedTrigger.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"
#include "round/CarContainer.h"

bool MissedTrigger::Step(float triggerZ) {
    const engine::CarController* car = CarContainer::Instance ? CarContainer::Instance->GetCurrCarControllerV3() : nullptr;
    return car && Step(*car, triggerZ, engine::Time::kFixedStep);
}

bool MissedTrigger::Step(const engine::CarController& car, float triggerZ, float seconds) {
    if (car.speed >= kMovingSpeed) drivenOff_ = true;
    // A car held for the countdown, or one that has not yet set off, is not at rest.
    restSeconds_ = drivenOff_ && car.speed < kRestSpeed ? restSeconds_ + seconds : 0.0f;
    const glm::vec3 at = car.transform().position();
    const bool away = at.z > triggerZ + kPastTheTrigger || at.y < kBelowTheCourse;
    awaySeconds_ = away ? awaySeconds_ + seconds : 0.0f;
    return restSeconds_ >= kGiveUpSeconds || awaySeconds_ >= kGiveUpSeconds;
}
