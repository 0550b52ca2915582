#include "round/HeadOnWallCrashTestGameController.h"

#include <string>

#include "damage/FracturesClear.h"
#include "damage/ejectManeken.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"

using Controller = HeadOnWallCrashTestGameController;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(HeadOnWallCrashTestGameController) {
    type.Field("CarContainer", &Controller::CarContainer)
        .Field("CameraFollow", &Controller::CameraFollow)
        .Field("emptyStar", &Controller::emptyStar)
        .Field("fullStar", &Controller::fullStar)
        .Field("Stars", &Controller::Stars)
        .Field("EndStars", &Controller::EndStars)
        .Field("InstructionsPanel", &Controller::InstructionsPanel)
        .Field("dashboard", &Controller::dashboard)
        .Field("controls", &Controller::controls)
        .Field("pauseBtn", &Controller::pauseBtn)
        .Field("rangeSlider", &Controller::rangeSlider)
        .Field("MissionBack", &Controller::MissionBack)
        .Field("rateUsPanel", &Controller::rateUsPanel)
        .Field("roundEndPanel", &Controller::roundEndPanel)
        .Field("startRecord", &Controller::startRecord)
        .Field("CrashSpeedString", &Controller::CrashSpeedString)
        .Field("CarDeformString", &Controller::CarDeformString)
        .Field("ChanceToSurviveString", &Controller::ChanceToSurviveString)
        .Method("BeginCountDown", &Controller::BeginCountDown)
        .Method("ShowRoundStat", &Controller::ShowRoundStat)
        .Method("WallCrash", &Controller::WallCrash)
        .Method("Restart", &Controller::Restart)
        .Method("Quit2Garage", &Controller::Quit2Garage)
        .Method("Quit2Menu", &Controller::Quit2Menu);
}

void Controller::Awake() {
    Instance = this;
    CrashRoundSteps::Show(roundEndPanel, false);
}

void Controller::Start() {
    engine::Analytics::CustomEvent("HeadOnWallCrashTest started");
    if (CarContainer && CarContainer->currCar) {
        auto* eject = CarContainer->currCar->AddComponent<ejectManeken>();
        eject->CamFol = CameraFollow;
    }
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    StartSequence(ShowBestStars());
}

engine::Sequence Controller::ShowBestStars() {
    engine::Log::Line("im in late showbeststars");
    co_await engine::WaitRealSeconds(1.0);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    engine::Log::Line("210/3 = " + std::to_string(kPerStar) + "\nbest result" + std::to_string(best));
    int n = best / kPerStar;
    engine::Log::Line("starscount = " + std::to_string(n));
    if (n >= 4) n = 3;
    CrashRoundSteps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar, n);
    if (startRecord) startRecord->text = std::to_string(best) + "/210 km/h";
    CrashRoundSteps::Show(InstructionsPanel, true);
}

void Controller::BeginCountDown() {
    CrashRoundSteps::Show(dashboard, true);
    CrashRoundSteps::Show(controls, true);
    engine::Rigidbody* body = nullptr;
    if (CarContainer && CarContainer->currCar) body = CarContainer->currCar->GetComponent<engine::Rigidbody>();
    StartSequence(CrashRoundSteps::HoldAndRelease(body, pauseBtn, rangeSlider));
}

void Controller::Impact() {
    CrashRoundSteps::Show(controls, false);
    CrashRoundSteps::Show(dashboard, false);
    CrashRoundSteps::Show(rangeSlider, false);
    CrashRoundSteps::Show(pauseBtn, false);
    CrashRoundSteps::Show(MissionBack, false);
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    jumpSpeed = car ? car->speed : 0.0f;
    if (jumpSpeed > engine::PlayerPrefs::GetFloat(kBestKey, 0.0f)) engine::PlayerPrefs::SetFloat(kBestKey, jumpSpeed);
}

void Controller::ShowRoundStat() {
    engine::Analytics::CustomEvent("HeadOnWallCrashTest FINISHED");
    StartSequence(CrashRoundSteps::DelayedAd(rateUsPanel));
    const int s = static_cast<int>(jumpSpeed);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    CrashRoundSteps::ShowResults(roundEndPanel, CrashStats::Stars(s, kPerStar, 280), s, best, kThreeStars, "km/h",
                                 jumpSpeed, CrashSpeedString, CarDeformString, ChanceToSurviveString);
}

void Controller::WallCrash() {
    if (FracturesClear::Instance) FracturesClear::Instance->ClearFractures();
}

void Controller::Restart() { CrashRoundSteps::LoadScene(""); }

void Controller::Quit2Garage() { CrashRoundSteps::LoadScene("garage 1"); }

void Controller::Quit2Menu() { CrashRoundSteps::LoadScene("garage"); }
