/*
 * Shows the stored best before the run and the rated figures after it. Awake hides the end panel,
 * Start fills the briefing from the preferences, and ShowRoundStat is called by
 * CrashTestGameController once the run is over. The best does not travel as an argument: both
 * classes use the same preference key, so the controller must save before it calls.
 */
#include "round/CrashTestUIController.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"
#include "round/CrashTestGameController.h"
#include "round/GameEndPanel.h"

using UI = CrashTestUIController;

engine::Ref<UI> UI::Instance;

REGISTER_COMPONENT(CrashTestUIController) {
    type.Field("roundEndPanel", &UI::roundEndPanel)
        .Field("rateUsPanel", &UI::rateUsPanel)
        .Field("startRecord", &UI::startRecord)
        .Field("CrashSpeedString", &UI::CrashSpeedString)
        .Field("CarDeformString", &UI::CarDeformString)
        .Field("ChanceToSurviveString", &UI::ChanceToSurviveString)
        .Field("emptyStar", &UI::emptyStar)
        .Field("fullStar", &UI::fullStar)
        .Field("Stars", &UI::Stars)
        .Field("EndStars", &UI::EndStars);
}

void UI::Awake() {
    Instance = this;
    // Hidden from the outset; ShowEndPanel at the end of ShowRoundStat brings it back.
    CrashRoundSteps::Show(roundEndPanel, false);
}

void UI::Start() {
    const int best = engine::PlayerPrefs::GetInt(CrashTestGameController::kBestKey, 0);
    engine::Log::Line(std::to_string(best / kBriefingPerStar));
    // A best of 140 gives 140 / 66 = 2 stars, 198 gives 3, and 400 would give 6 without the limit.
    CrashRoundSteps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar, std::min(best / kBriefingPerStar, 3));
    if (startRecord) startRecord->text = std::to_string(best) + "/" + std::to_string(kThreeStars) + " km/h";
}

void UI::ShowRoundStat(float speed, float deformValue, float flewDist, float chance) {
    // Started first, yet the sequence waits before it shows anything, so the end panel is up by
    // the time the rate-us panel appears.
    StartSequence(CrashRoundSteps::DelayedAd(rateUsPanel));
    const int r = static_cast<int>(speed);
    // The end panel counts by 70, so 139 km/h earns one star, 140 two and 210 three.
    if (GameEndPanel* panel = GameEndPanel::Instance) {
        // From 280 km/h on the division would give four: held at three.
        panel->SetStars(CrashStats::Stars(r, kEndPerStar, 4 * kEndPerStar));
        // The best read here already includes this run, because ImpactStats stored it before
        // calling.
        panel->PrintCurrentAndBestResult(r, engine::PlayerPrefs::GetInt(CrashTestGameController::kBestKey, 0),
                                         kThreeStars, "km/h");
    }
    // The values arrive as whole numbers, so these casts lose nothing. Each call appends, so the
    // captions suit one result per scene load.
    if (CrashSpeedString) CrashSpeedString->text += std::to_string(r) + "km/h";
    if (CarDeformString) CarDeformString->text += std::to_string(static_cast<int>(deformValue)) + "%";
    if (ChanceToSurviveString) ChanceToSurviveString->text += std::to_string(static_cast<int>(chance)) + "%";
    CrashRoundSteps::ShowEndPanel(roundEndPanel);
}
