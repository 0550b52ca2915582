/*
 * Gives SpeedRatedRound a key and event names of its own and, unlike the single-obstacle test, a
 * slow-motion factor; ImpactTrigger reaches the round through Instance and later restores normal
 * speed.
 */
#include "modes/SideImpact2Cars/SideImpact2CarsGameController.h"

#include "platform/scene/TypeRegistry.h"

engine::Ref<SideImpact2CarsGameController> SideImpact2CarsGameController::Instance;

REGISTER_COMPONENT(SideImpact2CarsGameController) { SpeedRatedRound::Describe(type); }

SideImpact2CarsGameController::SideImpact2CarsGameController()
    : SpeedRatedRound({kBestKey, "SideImpact2CarsCrashTest started", "SideImpact2CarsCrashTest FINISHED",
                       kImpactTimeScale}) {}

void SideImpact2CarsGameController::Awake() {
    Instance = this;
    SpeedRatedRound::Awake();
}
