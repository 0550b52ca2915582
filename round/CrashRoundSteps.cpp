/*
 * Steps that a crash round is put together from: star displays, results, the end panel, the held
 * start and leaving for another scene. ShowResults fills in the figures and then ends in
 * ShowEndPanel, which can also be called alone when there are no figures to show. The two
 * sequences wait between their steps and so finish long after the call. Scene objects are tested
 * for null before use, so a scene lacking one simply skips that step.
 */
#include "round/CrashRoundSteps.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CrashDataRecorder.h"
#include "round/CrashStats.h"
#include "round/GameEndPanel.h"
#include "state/SceneLoader.h"

void CrashRoundSteps::Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void CrashRoundSteps::ShowBriefingStars(const StarImages& briefing, const StarImages& endPanel,
                                        const std::shared_ptr<engine::Sprite>& emptyStar,
                                        const std::shared_ptr<engine::Sprite>& fullStar, int count) {
    // Both sets are emptied first, so stars from an earlier call do not linger; only the
    // briefing's are filled again below.
    for (const StarImages* images : {&endPanel, &briefing}) {
        for (engine::UIImage* star : *images) {
            if (star) star->sprite = emptyStar;
        }
    }
    // Bounded by the number of images as well: a larger count fills them all, and zero or less
    // fills none.
    for (int i = 0; i < count && i < static_cast<int>(briefing.size()); ++i) {
        if (briefing[i]) briefing[i]->sprite = fullStar;
    }
}

void CrashRoundSteps::ShowResults(engine::Object* roundEndPanel, int stars, int result, int best,
                                  int threeStarsResult, const std::string& unit, float speedKmh,
                                  engine::Text* crashSpeed, engine::Text* deformation, engine::Text* survival) {
    if (GameEndPanel* panel = GameEndPanel::Instance) {
        panel->SetStars(stars);
        panel->PrintCurrentAndBestResult(result, best, threeStarsResult, unit);
    }
    const CrashStats figures = CrashStats::Draw(speedKmh);
    // The figures are appended, so the text must hold just its label beforehand; a second call
    // would add them again. The cast cuts the fraction: 99.9 shows as 99km/h.
    if (crashSpeed) crashSpeed->text += std::to_string(static_cast<int>(speedKmh)) + "km/h";
    if (deformation) deformation->text += CrashStats::Percent(figures.deformation);
    if (survival) survival->text += CrashStats::Percent(figures.chanceToSurvive);
    ShowEndPanel(roundEndPanel);
}

void CrashRoundSteps::ShowEndPanel(engine::Object* roundEndPanel) {
    if (CrashDataRecorder* recorder = CrashDataRecorder::Instance) recorder->Finish();
    Show(roundEndPanel, true);
    if (roundEndPanel) {
        if (auto* animator = roundEndPanel->GetComponent<engine::Animator>()) animator->SetTrigger("gameEnd");
    }
    // Counts once per call, starting from 0 when nothing is stored, so call ShowEndPanel once a
    // round.
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0) + 1);
}

// The references are taken by value because the sequence still uses them after its waits. The car
// is held for 3.3 seconds in all, with the camera switched after the first 0.3.
engine::Sequence CrashRoundSteps::HoldAndRelease(engine::Ref<engine::Rigidbody> car,
                                                 engine::Ref<engine::Object> pauseBtn,
                                                 engine::Ref<engine::Object> rangeSlider) {
    if (car) car->SetKinematic(true);
    co_await engine::WaitSeconds(0.3);
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::ThirdPerson);
    }
    co_await engine::WaitSeconds(3.0);
    // Tested anew, as the first test was made before the waits.
    if (car) car->SetKinematic(false);
    Show(pauseBtn, true);
    Show(rangeSlider, true);
}

engine::Sequence CrashRoundSteps::DelayedAd(engine::Ref<engine::Object> rateUsPanel, bool realTime) {
    // realTime chooses the clock for the one-second wait; what follows is the same.
    if (realTime) co_await engine::WaitRealSeconds(1.0);
    else co_await engine::WaitSeconds(1.0);
    Show(rateUsPanel, true);
}

void CrashRoundSteps::LoadScene(const std::string& name) {
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName(name);
}

// The canvas is hidden even when there is no SceneLoader and the scene therefore stays.
void CrashRoundSteps::LeaveRound(engine::Object* drivingCanvas, const std::string& name) {
    Show(drivingCanvas, false);
    LoadScene(name);
}
