/*
 * Logs each collision with the pane and passes it on to the glass-wall controller's WallCrash;
 * without a controller the hit is only logged.
 */
#include "modes/GlassWall/glassesCounter.h"

#include "modes/GlassWall/glassWallGameController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(glassesCounter) {}

void glassesCounter::OnCollisionEnter(const engine::Collision&) {
    engine::Log::Line(gameObject().name + "Destroyed");
    if (glassWallGameController::Instance) glassWallGameController::Instance->WallCrash();
}
