#include "round/CrashTestUIController.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Animator.h"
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
    if (roundEndPanel) roundEndPanel->SetActive(false);
}

void UI::Start() {
    for (auto* images : {&EndStars, &Stars}) {
        for (engine::UIImage* star : *images) {
            if (star) star->sprite = emptyStar;
        }
    }
    const int best = engine::PlayerPrefs::GetInt(CrashTestGameController::kBestKey, 0);
    engine::Log::Line(std::to_string(best / kBriefingPerStar));
    const int n = std::min(best / kBriefingPerStar, 3);
    for (int i = 0; i < n && i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[i]) Stars[i]->sprite = fullStar;
    }
    if (startRecord) startRecord->text = std::to_string(best) + "/" + std::to_string(kThreeStars) + " km/h";
}

void UI::ShowRoundStat(float speed, float deformValue, float flewDist, float chance) {
    StartSequence(ShowRateUs());
    const int r = static_cast<int>(speed);
    if (GameEndPanel* panel = GameEndPanel::Instance) {
        // From 280 km/h on the division would give four: held at three.
        panel->SetStars(CrashStats::Stars(r, kEndPerStar, 4 * kEndPerStar));
        panel->PrintCurrentAndBestResult(r, engine::PlayerPrefs::GetInt(CrashTestGameController::kBestKey, 0),
                                         kThreeStars, "km/h");
    }
    if (CrashSpeedString) CrashSpeedString->text += std::to_string(r) + "km/h";
    if (CarDeformString) CarDeformString->text += std::to_string(static_cast<int>(deformValue)) + "%";
    if (ChanceToSurviveString) ChanceToSurviveString->text += std::to_string(static_cast<int>(chance)) + "%";
    if (roundEndPanel) {
        roundEndPanel->SetActive(true);
        if (auto* animator = roundEndPanel->GetComponent<engine::Animator>()) animator->SetTrigger("gameEnd");
    }
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0) + 1);
}

engine::Sequence UI::ShowRateUs() {
    co_await engine::WaitSeconds(1.0);
    if (rateUsPanel) rateUsPanel->SetActive(true);
}
