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
#include "platform/ui/Animator.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CrashStats.h"
#include "round/GameEndPanel.h"
#include "state/SceneLoader.h"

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

void Controller::Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Controller::Awake() {
    Instance = this;
    Show(roundEndPanel, false);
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
    for (auto* images : {&EndStars, &Stars}) {
        for (engine::UIImage* star : *images) {
            if (star) star->sprite = emptyStar;
        }
    }
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    engine::Log::Line("210/3 = " + std::to_string(kPerStar) + "\nbest result" + std::to_string(best));
    int n = best / kPerStar;
    engine::Log::Line("starscount = " + std::to_string(n));
    if (n >= 4) n = 3;
    for (int i = 0; i < n && i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[i]) Stars[i]->sprite = fullStar;
    }
    if (startRecord) startRecord->text = std::to_string(best) + "/210 km/h";
    Show(InstructionsPanel, true);
}

void Controller::BeginCountDown() {
    Show(dashboard, true);
    Show(controls, true);
    StartSequence(HoldAndRelease());
}

engine::Sequence Controller::HoldAndRelease() {
    engine::Rigidbody* body = nullptr;
    if (CarContainer && CarContainer->currCar) body = CarContainer->currCar->GetComponent<engine::Rigidbody>();
    engine::Ref<engine::Rigidbody> held = body;
    if (held) held->SetKinematic(true);
    co_await engine::WaitSeconds(0.3);
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::ThirdPerson);
    }
    co_await engine::WaitSeconds(3.0);
    if (held) held->SetKinematic(false);
    Show(pauseBtn, true);
    Show(rangeSlider, true);
}

void Controller::Impact() {
    Show(controls, false);
    Show(dashboard, false);
    Show(rangeSlider, false);
    Show(pauseBtn, false);
    Show(MissionBack, false);
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    jumpSpeed = car ? car->speed : 0.0f;
    if (jumpSpeed > engine::PlayerPrefs::GetFloat(kBestKey, 0.0f)) engine::PlayerPrefs::SetFloat(kBestKey, jumpSpeed);
}

void Controller::ShowRoundStat() {
    engine::Analytics::CustomEvent("HeadOnWallCrashTest FINISHED");
    StartSequence(ShowRateUs());
    const float v = jumpSpeed;
    const int s = static_cast<int>(v);
    if (GameEndPanel* panel = GameEndPanel::Instance) {
        panel->SetStars(CrashStats::Stars(s, kPerStar, 280));
        const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
        panel->PrintCurrentAndBestResult(s, best, kThreeStars, "km/h");
    }
    const CrashStats stats = CrashStats::Draw(v);
    if (CrashSpeedString) CrashSpeedString->text += std::to_string(s) + "km/h";
    if (CarDeformString) CarDeformString->text += CrashStats::Percent(stats.deformation);
    if (ChanceToSurviveString) ChanceToSurviveString->text += CrashStats::Percent(stats.chanceToSurvive);
    Show(roundEndPanel, true);
    if (roundEndPanel) {
        if (auto* animator = roundEndPanel->GetComponent<engine::Animator>()) animator->SetTrigger("gameEnd");
    }
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0) + 1);
}

engine::Sequence Controller::ShowRateUs() {
    co_await engine::WaitSeconds(1.0);
    Show(rateUsPanel, true);
}

void Controller::WallCrash() {
    if (FracturesClear::Instance) FracturesClear::Instance->ClearFractures();
}

void Controller::Restart() {
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName("");
}

void Controller::Quit2Garage() {
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName("garage 1");
}

void Controller::Quit2Menu() {
    if (SceneLoader::Instance) SceneLoader::Instance->LoadLevelByName("garage");
}
