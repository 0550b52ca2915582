/*
 * Gives SpeedRatedRound the side-impact test's key and event names, and sets Instance before the
 * base wakes, so that ImpactTrigger can find the round.
 */
#include "modes/SideImpact/SideImpactGameController.h"

#include "platform/scene/TypeRegistry.h"

engine::Ref<SideImpactGameController> SideImpactGameController::Instance;

REGISTER_COMPONENT(SideImpactGameController) { SpeedRatedRound::Describe(type); }

SideImpactGameController::SideImpactGameController()
    : SpeedRatedRound({kBestKey, "SideImpactCrashTest started", "SideImpactCrashTest FINISHED", 0.0f}) {}

void SideImpactGameController::Awake() {
    Instance = this;
    SpeedRatedRound::Awake();
}
