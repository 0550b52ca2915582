/*
 * Passes the current car's speed to the crash test's controller on the first trigger entry. The
 * car comes from CarContainer, not from the collider that entered.
 */
#include "driving/SpeedTracker.h"

#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"
#include "round/CrashTestGameController.h"

REGISTER_COMPONENT(SpeedTracker) { type.Field("check", &SpeedTracker::check); }

void SpeedTracker::OnTriggerEnter(engine::Collider&) {
    if (check) return;
    engine::CarController* car = CarContainer::Instance ? CarContainer::Instance->GetCurrCarControllerV3() : nullptr;
    if (car && CrashTestGameController::Instance) CrashTestGameController::Instance->speed = car->speed;
    check = true;
}
