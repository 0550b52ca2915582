/*
 * Counts collisions, not walls, so one wall hit twice adds two until ShowRoundStat overwrites the
 * total.
 */
#include "modes/ManyWalls/wallCounter.h"

#include "modes/ManyWalls/ManyWallsCTGameController.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(wallCounter) {}

void wallCounter::OnCollisionEnter(const engine::Collision&) {
    if (ManyWallsCTGameController::Instance) ++ManyWallsCTGameController::Instance->CrashedWallsCount;
}
