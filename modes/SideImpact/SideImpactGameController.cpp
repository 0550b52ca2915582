#include "modes/SideImpact/SideImpactGameController.h"

#include "platform/scene/TypeRegistry.h"

engine::Ref<SideImpactGameController> SideImpactGameController::Instance;

REGISTER_COMPONENT(SideImpactGameController) { SideImpactRound::Describe(type); }

SideImpactGameController::SideImpactGameController()
    : SideImpactRound({kBestKey, "SideImpactCrashTest started", "SideImpactCrashTest FINISHED", 0.0f}) {}

void SideImpactGameController::Awake() {
    Instance = this;
    SideImpactRound::Awake();
}
