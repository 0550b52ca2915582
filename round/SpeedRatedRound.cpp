/*
 * Carries a speed-rated crash test from briefing to results, with the keys, marks and events that
 * differ between tests held in rules_. Start prepares the scene and shows the briefing, and
 * BeginCountDown holds and then releases the car. Impact stores the car's speed in jumpSpeed and
 * saves a new best, and ShowRoundStat turns that stored speed into the end panel. Impact therefore
 * has to run before ShowRoundStat.
 */
#include "round/SpeedRatedRound.h"

#include <string>

#include "damage/FracturesClear.h"
#include "damage/ejectManeken.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"

// A derived test calls this from its own registration and then adds its own fields, so the shared
// ones are listed once.
void SpeedRatedRound::Describe(engine::ComponentType& type) {
    type.Field("CarContainer", &SpeedRatedRound::CarContainer)
        .Field("CameraFollow", &SpeedRatedRound::CameraFollow)
        .Field("emptyStar", &SpeedRatedRound::emptyStar)
        .Field("fullStar", &SpeedRatedRound::fullStar)
        .Field("Stars", &SpeedRatedRound::Stars)
        .Field("EndStars", &SpeedRatedRound::EndStars)
        .Field("dashboard", &SpeedRatedRound::dashboard)
        .Field("controls", &SpeedRatedRound::controls)
        .Field("pauseBtn", &SpeedRatedRound::pauseBtn)
        .Field("rangeSlider", &SpeedRatedRound::rangeSlider)
        .Field("MissionBack", &SpeedRatedRound::MissionBack)
        .Field("rateUsPanel", &SpeedRatedRound::rateUsPanel)
        .Field("roundEndPanel", &SpeedRatedRound::roundEndPanel)
        .Field("startRecord", &SpeedRatedRound::startRecord)
        .Field("CrashSpeedString", &SpeedRatedRound::CrashSpeedString)
        .Field("CarDeformString", &SpeedRatedRound::CarDeformString)
        .Field("ChanceToSurviveString", &SpeedRatedRound::ChanceToSurviveString)
        .Method("BeginCountDown", &SpeedRatedRound::BeginCountDown)
        .Method("ShowRoundStat", &SpeedRatedRound::ShowRoundStat)
        .Method("WallCrash", &SpeedRatedRound::WallCrash)
        .Method("Restart", &SpeedRatedRound::Restart)
        .Method("Quit2Garage", &SpeedRatedRound::Quit2Garage)
        .Method("Quit2Menu", &SpeedRatedRound::Quit2Menu);
}

// A derived class that overrides Awake has to call this one too, or the panel stays as the scene
// left it.
void SpeedRatedRound::Awake() { CrashRoundSteps::Show(roundEndPanel, false); }

void SpeedRatedRound::Start() {
    engine::Analytics::CustomEvent(rules_.startedEvent);
    // The component that throws the dummy goes on the chosen car at run time, and just for tests
    // whose rules ask for it.
    if (rules_.throwsDummy && CarContainer && CarContainer->currCar) {
        auto* eject = CarContainer->currCar->AddComponent<ejectManeken>();
        eject->CamFol = CameraFollow;
    }
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    // Called last, so an override finds the dummy component in place and the clock at normal
    // speed.
    ShowBriefing();
}

// The best is stored with its fraction and cut here, so 189.9 reads as 189; with nothing stored
// yet it is 0.
int SpeedRatedRound::BestSpeed() const { return static_cast<int>(engine::PlayerPrefs::GetFloat(rules_.bestKey, 0.0f)); }

void SpeedRatedRound::ShowBriefing() {
    const int best = BestSpeed();
    engine::Log::Line(std::to_string(best / PerStar()));
    ShowBestInBriefing(best);
}

void SpeedRatedRound::ShowBestInBriefing(int best) {
    // The briefing and the end panel use the same star rule, so a best speed earns here what it
    // earned at the end of its run.
    CrashRoundSteps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar,
                                       CrashStats::Stars(best, PerStar(), rules_.starsCappedFrom));
    if (startRecord) startRecord->text = std::to_string(best) + "/" + std::to_string(rules_.threeStars) + " km/h";
}

void SpeedRatedRound::BeginCountDown() {
    CrashRoundSteps::Show(dashboard, true);
    CrashRoundSteps::Show(controls, true);
    engine::Rigidbody* body = nullptr;
    // With no car in the container the null body makes HoldAndRelease skip the hold, and the
    // buttons still appear.
    if (CarContainer && CarContainer->currCar) body = CarContainer->currCar->GetComponent<engine::Rigidbody>();
    StartSequence(CrashRoundSteps::HoldAndRelease(body, pauseBtn, rangeSlider));
}

void SpeedRatedRound::Impact() {
    // Zero or less in the rules means no slow motion: the time scale stays as it is.
    if (rules_.impactTimeScale > 0.0f) engine::Time::SetTimeScale(rules_.impactTimeScale);
    // The driving interface goes away at the impact and is not brought back here; BeginCountDown
    // shows it in the next round.
    for (engine::Object* shown : {controls.get(), dashboard.get(), rangeSlider.get(), pauseBtn.get(), MissionBack.get()}) {
        CrashRoundSteps::Show(shown, false);
    }
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    // The speed is captured now because the crash will change it before the results are shown.
    // Without a car it becomes 0, which cannot beat a stored best.
    jumpSpeed = car ? car->speed : 0.0f;
    // Full fractions are compared, so 147.6 replaces 147.2 although both display as 147; an equal
    // speed writes nothing.
    if (jumpSpeed > engine::PlayerPrefs::GetFloat(rules_.bestKey, 0.0f)) {
        engine::PlayerPrefs::SetFloat(rules_.bestKey, jumpSpeed);
    }
}

void SpeedRatedRound::ShowRoundStat() {
    engine::Analytics::CustomEvent(rules_.finishedEvent);
    // The sequence waits one game second first, so the results below are in place before the
    // rate-us panel appears.
    StartSequence(CrashRoundSteps::DelayedAd(rateUsPanel));
    const int s = static_cast<int>(jumpSpeed);
    // BestSpeed already counts this run, since Impact saved it. Stars and the result line use the
    // whole number s, while the crash figures are drawn from the full jumpSpeed.
    CrashRoundSteps::ShowResults(roundEndPanel, CrashStats::Stars(s, PerStar(), rules_.starsCappedFrom), s, BestSpeed(),
                                 rules_.threeStars, "km/h", jumpSpeed, CrashSpeedString, CarDeformString,
                                 ChanceToSurviveString);
}

void SpeedRatedRound::WallCrash() {
    // Clears the fractures through their shared instance, and does nothing in a scene that has
    // none.
    if (FracturesClear::Instance) FracturesClear::Instance->ClearFractures();
}

void SpeedRatedRound::Restart() { CrashRoundSteps::LoadScene(""); }

void SpeedRatedRound::Quit2Garage() { CrashRoundSteps::LoadScene("garage 1"); }

void SpeedRatedRound::Quit2Menu() { CrashRoundSteps::LoadScene("garage"); }
