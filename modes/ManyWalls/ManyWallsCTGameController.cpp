/*
 * Takes one round from the briefing to the rated results, mostly by handing over from one step to
 * the next. GameStart runs Countdown, which holds the car and then frees it. WallCollision sets
 * triggered, and from then on Update watches the car's speed until it starts DelayedGameEnd. That
 * sequence swaps the cameras and starts the slide, whose arrival calls ShowRoundStat. The flags
 * triggered, gameEnd and statsShown are only ever set here, never cleared, so each gate opens once
 * per controller.
 */
#include "modes/ManyWalls/ManyWallsCTGameController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "camera/CamSlide.h"
#include "camera/CameraSlide.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/vehicle/camera/CarCameraConfig.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"
#include "state/ChosenCar.h"

using Controller = ManyWallsCTGameController;
using Steps = CrashRoundSteps;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(ManyWallsCTGameController) {
    type.Field("CE", &Controller::CE)
        .Field("dashboard", &Controller::dashboard)
        .Field("control", &Controller::control)
        .Field("pauseBtn", &Controller::pauseBtn)
        .Field("DrivingCamera", &Controller::DrivingCamera)
        .Field("GameEndCam", &Controller::GameEndCam)
        .Field("roundEndPanel", &Controller::roundEndPanel)
        .Field("SlowMoButton", &Controller::SlowMoButton)
        .Field("rateUsPanel", &Controller::rateUsPanel)
        .Field("cars", &Controller::cars)
        .Field("TotalWallsCount", &Controller::TotalWallsCount)
        .Field("CrashSpeedString", &Controller::CrashSpeedString)
        .Field("CarDeformString", &Controller::CarDeformString)
        .Field("ChanceToSurviveString", &Controller::ChanceToSurviveString)
        .Field("bestResult", &Controller::bestResult)
        .Field("FractureRoot", &Controller::FractureRoot)
        .Field("distanceSlider", &Controller::distanceSlider)
        .Field("DrivingCanvas", &Controller::DrivingCanvas)
        .Field("emptyStar", &Controller::emptyStar)
        .Field("fullStar", &Controller::fullStar)
        .Field("Stars", &Controller::Stars)
        .Field("EndStars", &Controller::EndStars)
        .Method("GameStart", &Controller::GameStart)
        .Method("Restart", &Controller::Restart)
        .Method("Back2Garage", &Controller::Back2Garage)
        .Method("Quit2Menu", &Controller::Quit2Menu);
}

namespace {
// An empty holder and a holder without a driving camera both give null, so callers need a single
// test.
engine::DrivingCamera* CameraOn(engine::Object* holder) {
    return holder ? holder->GetComponent<engine::DrivingCamera>() : nullptr;
}
}  // namespace

void Controller::Awake() {
    // WallCollision and Update lower the time scale and nothing else in this controller raises it
    // back to 1, so a new round has to begin by doing so.
    engine::Time::SetTimeScale(1.0f);
    Instance = this;
    Steps::Show(control, false);
    // The end panel wakes with the scene (so that GameEndPanel is there at the
    // results) and stays out of sight until then.
    Steps::Show(roundEndPanel, false);
    // With no match car stays empty: the round still loads, but Update returns at once and the
    // countdown has no body to hold.
    if (engine::Object* candidate = ChosenCar::Among(cars)) {
        candidate->SetActive(true);
        car = candidate->GetComponent<engine::CarController>();
        if (auto* camera = CameraOn(DrivingCamera)) camera->SetPlayerCar(candidate);
    }
}

void Controller::OnEnable() { HearTheEndCameras(); }

// The handlers capture this, so they are dropped while the controller is disabled.
void Controller::OnDisable() {
    endCameraArrival_.Reset();
    slideCameraArrival_.Reset();
}

// Runs from both OnEnable and Start; the second run replaces the subscriptions of the first. A
// camera that is absent leaves an empty subscription. Both cameras lead to ShowRoundStat, which
// therefore has to cope with more than one call.
void Controller::HearTheEndCameras() {
    CameraSlide* end = GameEndCam ? GameEndCam->GetComponent<CameraSlide>() : nullptr;
    endCameraArrival_ = end ? end->arrived.Subscribe([this] { ShowRoundStat(); }) : engine::Subscription();
    CamSlide* slide = CamSlide::Instance;
    slideCameraArrival_ = slide ? slide->arrived.Subscribe([this] { ShowRoundStat(); }) : engine::Subscription();
}

void Controller::Start() {
    // Once more now that the whole scene is awake: the slide camera may have woken after this controller.
    HearTheEndCameras();
    engine::Analytics::CustomEvent("ManyWallsCrashTest started");
    StartSequence(CinCam());
    const int best = engine::PlayerPrefs::GetInt(kBestKey, 0);
    // Integer division: with 13 walls a star costs 4, so a best of 9 shows 2 stars. Fewer than 3
    // walls would make perStar 0, hence the guard before dividing by it. The results use the fixed
    // kWallsPerStar instead.
    const int perStar = TotalWallsCount / 3;
    Steps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar, perStar > 0 ? best / perStar : 0);
    if (bestResult) bestResult->text = std::to_string(best) + " /" + std::to_string(TotalWallsCount) + " walls";
}

engine::Sequence Controller::CinCam() {
    co_await engine::WaitSeconds(0.1);
    if (auto* camera = CameraOn(DrivingCamera)) {
        camera->SetMode(engine::CameraMode::Cinematic);
        camera->ResetCamera();
    }
    // Needs the car chosen in Awake.
    if (CE && car) CE->Load(*car);
}

void Controller::GameStart() { StartSequence(Countdown()); }

engine::Sequence Controller::Countdown() {
    co_await engine::WaitSeconds(0.3);
    Steps::Show(dashboard, true);
    Steps::Show(control, true);
    // The reference is kept across the wait below, so the body that was made kinematic is the same
    // one that is released.
    engine::Ref<engine::Rigidbody> body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    if (body) body->SetKinematic(true);
    if (auto* camera = CameraOn(DrivingCamera)) {
        if (car) {
            // A car without its own camera settings leaves the camera's present ones in force.
            if (auto* config = car->GetComponent<engine::CarCameraConfig>()) config->ApplyTo(*camera);
        }
        camera->SetMode(engine::CameraMode::ThirdPerson);
        camera->ResetCamera();
    }
    co_await engine::WaitSeconds(3.0);
    if (body) body->SetKinematic(false);
    Steps::Show(pauseBtn, true);
    Steps::Show(distanceSlider, true);
}

// Every entry overwrites crashSpeed and sets the time scale to kWallTimeScale again, so the speed
// shown at the end is that of the latest entry.
void Controller::WallCollision() {
    if (auto* found = engine::Object::FindObjectOfType<engine::DrivingCamera>()) found->distance = 15.0f;
    Steps::Show(distanceSlider, false);
    engine::Time::SetTimeScale(kWallTimeScale);
    triggered = true;
    Steps::Show(dashboard, false);
    Steps::Show(control, false);
    Steps::Show(pauseBtn, false);
    if (auto* camera = CameraOn(DrivingCamera)) {
        camera->distance = 6.0f;
        camera->height = 3.0f;
    }
    Steps::Show(SlowMoButton, true);
    crashSpeed = car ? car->speed : 0.0f;
}

void Controller::Update() {
    // Without the triggered test a car still waiting at the start, below kStoppedSpeed, would end
    // the round immediately. The gameEnd test keeps DelayedGameEnd from being started again on
    // later frames.
    if (gameEnd || !triggered || !car) return;
    // A car thrown off the course never comes to rest; it ends the round as if it had.
    const bool offTheCourse = offTheCourse_.Step(*car, std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    if (car->speed < kStoppedSpeed || offTheCourse) {
        gameEnd = true;
        StartSequence(DelayedGameEnd());
        return;
    }
    // At 40 km/h the walls' 0.3 stays; at 25 km/h the world speeds up to 0.7. Going above 30 again
    // does not bring 0.3 back, only another WallCollision does.
    if (car->speed < kSlowedSpeed) engine::Time::SetTimeScale(kSlowedTimeScale);
}

engine::Sequence Controller::DelayedGameEnd() {
    co_await engine::WaitSeconds(2.5);
    Steps::Show(SlowMoButton, false);
    Steps::Show(DrivingCamera, false);
    // The end camera is switched on before its slide starts; the end of that slide is what brings
    // the results.
    Steps::Show(GameEndCam, true);
    if (GameEndCam) {
        if (auto* slide = GameEndCam->GetComponent<CameraSlide>()) slide->StartSlide();
    }
}

void Controller::ShowRoundStat() {
    const int broken = FractureRoot ? static_cast<int>(FractureRoot->transform().children().size()) : 0;
    // Capped at the row's size: 15 children under FractureRoot with 13 walls count as 13. This
    // stands before the statsShown test, so a later call refreshes the count but neither the panel
    // nor the saved best.
    CrashedWallsCount = std::min(TotalWallsCount, broken);
    if (statsShown) return;
    statsShown = true;
    engine::Analytics::CustomEvent("ManyWallsCrashTest FINISHED");
    StartSequence(Steps::DelayedAd(rateUsPanel));
    // Saved before ShowResults reads the key again, so a new record already appears as the best.
    // An equal result writes nothing.
    if (engine::PlayerPrefs::GetInt(kBestKey, 0) < CrashedWallsCount) engine::PlayerPrefs::SetInt(kBestKey, CrashedWallsCount);
    const int stars = CrashStats::Stars(CrashedWallsCount, kWallsPerStar, kAllStarsFrom);
    Steps::ShowResults(roundEndPanel, stars, CrashedWallsCount, engine::PlayerPrefs::GetInt(kBestKey, 0),
                       kThreeStarsResult, "walls", crashSpeed, CrashSpeedString, CarDeformString, ChanceToSurviveString);
}

void Controller::Restart() { Steps::LeaveRound(DrivingCanvas, ""); }

void Controller::Back2Garage() { Steps::LeaveRound(DrivingCanvas, "garage 1"); }

void Controller::Quit2Menu() { Steps::LeaveRound(DrivingCanvas, "garage"); }
