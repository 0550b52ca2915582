/*
 * Sets up the shared SpeedRatedRound for the glass-wall jump: the constructor passes in the
 * limits, save key and event names, and the base class runs the round.
 */
#include "modes/GlassWall/glassWallGameController.h"

#include "platform/scene/TypeRegistry.h"

engine::Ref<glassWallGameController> glassWallGameController::Instance;

REGISTER_COMPONENT(glassWallGameController) { SpeedRatedRound::Describe(type); }

glassWallGameController::glassWallGameController()
    : SpeedRatedRound({.bestKey = kBestKey,
                       .startedEvent = "GlassWallsCrashTest started",
                       .finishedEvent = "GlassWallsCrashTest FINISHED",
                       .impactTimeScale = 0.0f,
                       .threeStars = kThreeStars,
                       .starsCappedFrom = kAllStarsFrom,
                       .throwsDummy = false}) {}

void glassWallGameController::Awake() {
    // Set before the base Awake, so Instance is already valid while that runs.
    Instance = this;
    SpeedRatedRound::Awake();
}

// Unlike the other speed-rated tests, the briefing writes no star count to the log.
void glassWallGameController::ShowBriefing() { ShowBestInBriefing(BestSpeed()); }
