/*
 * Ends the run when something enters the volume, then brings up the results after a wait. Impact
 * must come first, since it records the speed that ShowRoundStat rates.
 */
#include "round/HeadOnWallPreImpactTrigger.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"
#include "round/HeadOnWallCrashTestGameController.h"

REGISTER_COMPONENT(HeadOnWallPreImpactTrigger) {
    type.Field("triggered", &HeadOnWallPreImpactTrigger::triggered);
}

namespace {
void CutInput() {
    if (!CarContainer::Instance) return;
    if (engine::CarController* car = CarContainer::Instance->GetCurrCarControllerV3()) car->canControl = false;
}
}  // namespace

void HeadOnWallPreImpactTrigger::OnTriggerEnter(engine::Collider&) {
    // Further colliders, such as other parts of the same car, must not record a new speed or start
    // a second ending.
    if (triggered) return;
    triggered = true;
    if (HeadOnWallCrashTestGameController::Instance) HeadOnWallCrashTestGameController::Instance->Impact();
    CutInput();
    StartSequence(RoundEnd());
}

engine::Sequence HeadOnWallPreImpactTrigger::RoundEnd() {
    // Game time: slow motion stretches the settling of the crash.
    co_await engine::WaitSeconds(3.0);
    // Restored before the results, so the rate-us delay they start runs at normal speed.
    engine::Time::SetTimeScale(1.0f);
    if (HeadOnWallCrashTestGameController::Instance) HeadOnWallCrashTestGameController::Instance->ShowRoundStat();
    // Cut again in case control was given back during the wait.
    CutInput();
}
