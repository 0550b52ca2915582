/*
 * Carries a round rated by the speed at the impact, with rules_ supplying the best-speed key, the
 * event names and the slow motion. Start prepares the car and the briefing, and BeginCountDown
 * hands the car to HoldAndRelease. Impact takes the speed into jumpSpeed and saves a new best, so
 * it has to come before ShowRoundStat, which rates that speed.
 */
#include "modes/SideImpact/SideImpactRound.h"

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

void SideImpactRound::Describe(engine::ComponentType& type) {
    type.Field("CarContainer", &SideImpactRound::CarContainer)
        .Field("CameraFollow", &SideImpactRound::CameraFollow)
        .Field("emptyStar", &SideImpactRound::emptyStar)
        .Field("fullStar", &SideImpactRound::fullStar)
        .Field("Stars", &SideImpactRound::Stars)
        .Field("EndStars", &SideImpactRound::EndStars)
        .Field("dashboard", &SideImpactRound::dashboard)
        .Field("controls", &SideImpactRound::controls)
        .Field("pauseBtn", &SideImpactRound::pauseBtn)
        .Field("rangeSlider", &SideImpactRound::rangeSlider)
        .Field("MissionBack", &SideImpactRound::MissionBack)
        .Field("rateUsPanel", &SideImpactRound::rateUsPanel)
        .Field("roundEndPanel", &SideImpactRound::roundEndPanel)
        .Field("startRecord", &SideImpactRound::startRecord)
        .Field("CrashSpeedString", &SideImpactRound::CrashSpeedString)
        .Field("CarDeformString", &SideImpactRound::CarDeformString)
        .Field("ChanceToSurviveString", &SideImpactRound::ChanceToSurviveString)
        .Method("BeginCountDown", &SideImpactRound::BeginCountDown)
        .Method("ShowRoundStat", &SideImpactRound::ShowRoundStat)
        .Method("WallCrash", &SideImpactRound::WallCrash)
        .Method("Restart", &SideImpactRound::Restart)
        .Method("Quit2Garage", &SideImpactRound::Quit2Garage)
        .Method("Quit2Menu", &SideImpactRound::Quit2Menu);
}

void SideImpactRound::Awake() { CrashRoundSteps::Show(roundEndPanel, false); }

void SideImpactRound::Start() {
    engine::Analytics::CustomEvent(rules_.startedEvent);
    // The container must already hold its car here, or the car gets no ejectManeken from this
    // round.
    if (CarContainer && CarContainer->currCar) {
        auto* eject = CarContainer->currCar->AddComponent<ejectManeken>();
        eject->CamFol = CameraFollow;
    }
    // Impact may slow the world and ShowRoundStat does not undo it, so the round sets normal speed
    // itself at its start.
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    // The cast drops the fraction: a stored 129.9 is rated and shown as 129.
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(rules_.bestKey, 0.0f));
    engine::Log::Line(std::to_string(best / kPerStar));
    CrashRoundSteps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar,
                                       CrashStats::Stars(best, kPerStar, kStarsCappedFrom));
    if (startRecord) startRecord->text = std::to_string(best) + "/210 km/h";
}

void SideImpactRound::BeginCountDown() {
    CrashRoundSteps::Show(dashboard, true);
    CrashRoundSteps::Show(controls, true);
    // Stays null without a current car, and the sequence is started all the same, so
    // HoldAndRelease has to accept null.
    engine::Rigidbody* body = nullptr;
    if (CarContainer && CarContainer->currCar) body = CarContainer->currCar->GetComponent<engine::Rigidbody>();
    StartSequence(CrashRoundSteps::HoldAndRelease(body, pauseBtn, rangeSlider));
}

void SideImpactRound::Impact() {
    // A scale of 0 in the rules means no slow motion: the world keeps its speed. A value such as
    // 0.4 is applied as it is.
    if (rules_.impactTimeScale > 0.0f) engine::Time::SetTimeScale(rules_.impactTimeScale);
    for (engine::Object* shown : {controls.get(), dashboard.get(), rangeSlider.get(), pauseBtn.get(), MissionBack.get()}) {
        CrashRoundSteps::Show(shown, false);
    }
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    jumpSpeed = car ? car->speed : 0.0f;
    // Compares the full floats, so 120.9 beats a stored 120.4 although both show as 120. Without a
    // car the speed is 0, which does not beat the default of 0, and nothing is saved.
    if (jumpSpeed > engine::PlayerPrefs::GetFloat(rules_.bestKey, 0.0f)) {
        engine::PlayerPrefs::SetFloat(rules_.bestKey, jumpSpeed);
    }
}

void SideImpactRound::ShowRoundStat() {
    // To be called once a round: each call sends the event and starts the ad sequence again.
    engine::Analytics::CustomEvent(rules_.finishedEvent);
    StartSequence(CrashRoundSteps::DelayedAd(rateUsPanel));
    const int s = static_cast<int>(jumpSpeed);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(rules_.bestKey, 0.0f));
    // The stars use the same two limits as the briefing in Start, so a speed earns the same rating
    // in both places. The whole number s is rated, while jumpSpeed goes along with its fraction.
    CrashRoundSteps::ShowResults(roundEndPanel, CrashStats::Stars(s, kPerStar, kStarsCappedFrom), s, best, kThreeStars,
                                 "km/h", jumpSpeed, CrashSpeedString, CarDeformString, ChanceToSurviveString);
}

void SideImpactRound::WallCrash() {
    if (FracturesClear::Instance) FracturesClear::Instance->ClearFractures();
}

void SideImpactRound::Restart() { CrashRoundSteps::LoadScene(""); }

void SideImpactRound::Quit2Garage() { CrashRoundSteps::LoadScene("garage 1"); }

void SideImpactRound::Quit2Menu() { CrashRoundSteps::LoadScene("garage"); }
