/*
 * Adapts the shared speed-rated round to the head-on wall by passing its own best key and event
 * names, and by delaying the briefing. The base class's Start calls ShowBriefing, which here
 * starts a sequence instead of filling the stars at once.
 */
#include "round/HeadOnWallCrashTestGameController.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CrashRoundSteps.h"

using Controller = HeadOnWallCrashTestGameController;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(HeadOnWallCrashTestGameController) {
    SpeedRatedRound::Describe(type);
    type.Field("InstructionsPanel", &Controller::InstructionsPanel);
}

Controller::HeadOnWallCrashTestGameController()
    : SpeedRatedRound({kBestKey, "HeadOnWallCrashTest started", "HeadOnWallCrashTest FINISHED", 0.0f}) {}

void Controller::Awake() {
    Instance = this;
    // The override replaces the base Awake, so it must be called here or the end panel would not
    // be hidden.
    SpeedRatedRound::Awake();
}

void Controller::ShowBriefing() { StartSequence(ShowBestStars()); }

engine::Sequence Controller::ShowBestStars() {
    engine::Log::Line("im in late showbeststars");
    // Waiting in real seconds keeps the delay at one second whatever the time scale.
    co_await engine::WaitRealSeconds(1.0);
    const int best = BestSpeed();
    engine::Log::Line("210/3 = " + std::to_string(kPerStar) + "\nbest result" + std::to_string(best));
    engine::Log::Line("starscount = " + std::to_string(best / kPerStar));
    ShowBestInBriefing(best);
    CrashRoundSteps::Show(InstructionsPanel, true);
}
