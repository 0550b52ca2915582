/*
 * Turns the first entry into the volume, or a miss found in FixedUpdate, into two calls on the
 * current round: Impact at once and ShowRoundStat after the delay. Both routes meet in Enter,
 * where triggered lets only the first through.
 */
#include "modes/SideImpact/ImpactTrigger.h"

#include <string>

#include "modes/RampCrash/RampCrashTestGameController.h"
#include "modes/SideImpact/SideImpactGameController.h"
#include "modes/SideImpact2Cars/SideImpact2CarsGameController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(ImpactTrigger) {
    type.Field("triggered", &ImpactTrigger::triggered).Method("Enter", &ImpactTrigger::Enter);
}

namespace {
// A template because the three controllers' Instance references have different types; a null round
// is skipped.
template <typename Round, typename Step>
void Run(Round* round, Step step) {
    if (!round) return;
    if (step == Step::Impact) {
        round->Impact();
    } else {
        round->ShowRoundStat();
    }
}
}  // namespace

void ImpactTrigger::CallRound(Step step) {
    // Looked up afresh for each step; the comparison is exact, so renaming a scene means changing
    // its string here.
    const std::string& scene = engine::SceneManager::Get().activeSceneName();
    if (scene == "SideImpactCrashTest") {
        Run(SideImpactGameController::Instance.get(), step);
    } else if (scene == "SideImpact2CarsCrashTest") {
        Run(SideImpact2CarsGameController::Instance.get(), step);
    } else if (scene == "RampCrashTest") {
        Run(RampCrashTestGameController::Instance.get(), step);
    }
}

void ImpactTrigger::OnTriggerEnter(engine::Collider&) { Enter(); }

void ImpactTrigger::FixedUpdate() {
    // Once triggered is set, missed_ is no longer stepped.
    if (!triggered && missed_.Step(transform().position().z)) Enter();
}

void ImpactTrigger::Enter() {
    if (triggered) return;
    engine::Log::Line("triggered");
    CallRound(Step::Impact);
    triggered = true;
    StartSequence(GameEnd());
}

engine::Sequence ImpactTrigger::GameEnd() {
    // Real time: the crash plays out in whatever slow motion it set.
    co_await engine::WaitRealSeconds(kResultsDelay);
    // Undoes slow motion such as the two-car round's 0.4 before the results appear.
    engine::Time::SetTimeScale(1.0f);
    CallRound(Step::ShowRoundStat);
    if (CarContainer::Instance) {
        if (engine::CarController* car = CarContainer::Instance->GetCurrCarControllerV3()) car->canControl = false;
    }
}
