#include "modes/GlassWall/glassWallGameController.h"

#include <string>

#include "damage/FracturesClear.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"

using Controller = glassWallGameController;
using Steps = CrashRoundSteps;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(glassWallGameController) {
    type.Field("CarContainer", &Controller::CarContainer)
        .Field("emptyStar", &Controller::emptyStar)
        .Field("fullStar", &Controller::fullStar)
        .Field("Stars", &Controller::Stars)
        .Field("EndStars", &Controller::EndStars)
        .Field("dashboard", &Controller::dashboard)
        .Field("controls", &Controller::controls)
        .Field("pauseBtn", &Controller::pauseBtn)
        .Field("rangeSlider", &Controller::rangeSlider)
        .Field("MissionBack", &Controller::MissionBack)
        .Field("roundEndPanel", &Controller::roundEndPanel)
        .Field("rateUsPanel", &Controller::rateUsPanel)
        .Field("startRecord", &Controller::startRecord)
        .Field("CrashSpeedString", &Controller::CrashSpeedString)
        .Field("CarDeformString", &Controller::CarDeformString)
        .Field("ChanceToSurviveString", &Controller::ChanceToSurviveString)
        .Method("BeginCountDown", &Controller::BeginCountDown)
        .Method("WallCrash", &Controller::WallCrash)
        .Method("Restart", &Controller::Restart)
        .Method("Quit2Garage", &Controller::Quit2Garage)
        .Method("Quit2Menu", &Controller::Quit2Menu);
}

void Controller::Awake() {
    Instance = this;
    Steps::Show(roundEndPanel, false);
}

void Controller::Start() {
    engine::Analytics::CustomEvent("GlassWallsCrashTest started");
    // No dummy is thrown in this test: the car keeps its seated dummy.
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    Steps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar, CrashStats::Stars(best, kPerStar, kAllStarsFrom));
    if (startRecord) startRecord->text = std::to_string(best) + "/150 km/h";
}

void Controller::BeginCountDown() {
    Steps::Show(dashboard, true);
    Steps::Show(controls, true);
    engine::Rigidbody* body = CarContainer && CarContainer->currCar ? CarContainer->currCar->GetComponent<engine::Rigidbody>() : nullptr;
    StartSequence(Steps::HoldAndRelease(body, pauseBtn, rangeSlider));
}

void Controller::Jump() {
    Steps::Show(controls, false);
    Steps::Show(dashboard, false);
    Steps::Show(rangeSlider, false);
    Steps::Show(pauseBtn, false);
    Steps::Show(MissionBack, false);
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    jumpSpeed = car ? car->speed : 0.0f;
    if (jumpSpeed > engine::PlayerPrefs::GetFloat(kBestKey, 0.0f)) engine::PlayerPrefs::SetFloat(kBestKey, jumpSpeed);
}

void Controller::ShowRoundStat() {
    engine::Analytics::CustomEvent("GlassWallsCrashTest FINISHED");
    StartSequence(Steps::DelayedAd(rateUsPanel));
    const int s = static_cast<int>(jumpSpeed);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    Steps::ShowResults(roundEndPanel, CrashStats::Stars(s, kPerStar, kAllStarsFrom), s, best, kThreeStars, "km/h",
                       jumpSpeed, CrashSpeedString, CarDeformString, ChanceToSurviveString);
}

void Controller::WallCrash() {
    if (FracturesClear::Instance) FracturesClear::Instance->ClearFractures();
}

void Controller::Restart() { Steps::LoadScene(""); }

void Controller::Quit2Garage() { Steps::LoadScene("garage 1"); }

void Controller::Quit2Menu() { Steps::LoadScene("garage"); }
