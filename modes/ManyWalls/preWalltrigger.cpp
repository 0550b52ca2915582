/*
 * Passes each entry on to WallCollision without looking at which body came in; while Instance is
 * null it only logs.
 */
#include "modes/ManyWalls/preWalltrigger.h"

#include "modes/ManyWalls/ManyWallsCTGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(preWalltrigger) {}

void preWalltrigger::OnTriggerEnter(engine::Collider&) {
    engine::Log::Line("car entered the trigger");
    if (ManyWallsCTGameController::Instance) ManyWallsCTGameController::Instance->WallCollision();
}
