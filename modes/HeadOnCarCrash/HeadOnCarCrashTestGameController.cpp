/*
 * Runs one head-on round from briefing to results. GameStart holds the player's car through a
 * countdown and then enables the oncoming driver; Update watches the gap between the cars until it
 * is small enough for PreCrash. PreCrash takes the speed, changes the camera and slows time, and
 * after a delay ShowRoundStat restores time, saves the result and shows it. crashSpeed carries the
 * result between those two steps. The cars are looked up through their containers at each use, so
 * a missing one simply yields no distance.
 */
#include "modes/HeadOnCarCrash/HeadOnCarCrashTestGameController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "camera/CameraFollow.h"
#include "camera/CameraSlide.h"
#include "modes/HeadOnCarCrash/BotCarContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"

using Controller = HeadOnCarCrashTestGameController;
using Steps = CrashRoundSteps;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(HeadOnCarCrashTestGameController) {
    type.Field("CarContainer", &Controller::CarContainer)
        .Field("CE", &Controller::CE)
        .Field("dashboard", &Controller::dashboard)
        .Field("control", &Controller::control)
        .Field("pauseBtn", &Controller::pauseBtn)
        .Field("roundEndPanel", &Controller::roundEndPanel)
        .Field("rateUsPanel", &Controller::rateUsPanel)
        .Field("CrashSpeedString", &Controller::CrashSpeedString)
        .Field("CarDeformString", &Controller::CarDeformString)
        .Field("ChanceToSurviveString", &Controller::ChanceToSurviveString)
        .Field("bestResult", &Controller::bestResult)
        .Field("distanceSlider", &Controller::distanceSlider)
        .Field("DrivingCanvas", &Controller::DrivingCanvas)
        .Field("emptyStar", &Controller::emptyStar)
        .Field("fullStar", &Controller::fullStar)
        .Field("Stars", &Controller::Stars)
        .Field("EndStars", &Controller::EndStars)
        .Field("endCam", &Controller::endCam)
        .Method("GameStart", &Controller::GameStart)
        .Method("ShowRoundStat", &Controller::ShowRoundStat)
        .Method("Restart", &Controller::Restart)
        .Method("Back2Garage", &Controller::Back2Garage)
        .Method("Quit2Menu", &Controller::Quit2Menu);
}

namespace {
engine::AIDriver* BotDriver() {
    // The container or its chosen car may be missing, for instance when no name matched, so
    // callers must check for null.
    if (!BotCarContainer::Instance || !BotCarContainer::Instance->currCar) return nullptr;
    return BotCarContainer::Instance->currCar->GetComponent<engine::AIDriver>();
}
}  // namespace

engine::Object* Controller::PlayerCar() const { return CarContainer ? CarContainer->currCar.get() : nullptr; }

void Controller::Awake() {
    // PreCrash slows the global time scale; this keeps a round left before its results from
    // slowing the next one.
    engine::Time::SetTimeScale(1.0f);
    Instance = this;
}

void Controller::Start() {
    Steps::Show(control, false);
    StartSequence(CinCam());
    // Truncated, so a saved 149.8 reads "149/150 km/h", and the stars are rated from the same
    // whole number.
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    Steps::ShowBriefingStars(Stars, EndStars, emptyStar, fullStar,
                                       CrashStats::Stars(best, kPerStar, kStarsCappedFrom));
    if (bestResult) bestResult->text = std::to_string(best) + "/150 km/h";
}

engine::Sequence Controller::CinCam() {
    // The camera and car are looked up only after this pause, so whatever other components set up
    // in the meantime is seen.
    co_await engine::WaitSeconds(0.1);
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::Cinematic);
    }
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    if (CE && car) CE->Load(*car);
}

void Controller::GameStart() {
    Steps::Show(dashboard, true);
    Steps::Show(control, true);
    StartSequence(Countdown());
}

engine::Sequence Controller::Countdown() {
    engine::Object* car = PlayerCar();
    engine::Sequence hold = Steps::HoldAndRelease(car ? car->GetComponent<engine::Rigidbody>() : nullptr, pauseBtn,
                                                  distanceSlider);
    // The oncoming driver is enabled only once the hold is over; any earlier and that car would
    // set off while the player is still held.
    co_await hold;
    if (engine::AIDriver* driver = BotDriver()) driver->SetEnabled(true);
}

// A missing car gives no value instead of 0, because 0 would count as closer than the threshold
// and set off PreCrash.
std::optional<float> Controller::CarsDistance() const {
    engine::Object* player = PlayerCar();
    if (!player || !BotCarContainer::Instance || !BotCarContainer::Instance->currCar) return std::nullopt;
    // Straight-line distance between the two objects' positions, not between their bodywork, so
    // the threshold has to allow for the length of the cars.
    return glm::distance(BotCarContainer::Instance->currCar->transform().position(), player->transform().position());
}

void Controller::Update() {
    // The gap may stay below the threshold after the crash, so without this flag each later frame
    // would start the ending again.
    if (preCrashCalled) return;
    const std::optional<float> distance = CarsDistance();
    if (distance && *distance < kPreCrashDistance) {
        preCrashCalled = true;
        PreCrash();
    }
}

void Controller::FixedUpdate() {
    const std::optional<float> distance = CarsDistance();
    if (!distance) return;
    // A diagnostic of the run-up, written as the distance moves on: a line at
    // every physics step was most of a long session's log.
    if (loggedDistance_ && std::abs(*distance - *loggedDistance_) < kDistanceLogStep) return;
    // The reference moves only when a line is written, so small changes add up until they reach
    // the step. The first distance is logged at once, as nothing is stored yet.
    loggedDistance_ = distance;
    char text[32];
    // Seven significant digits in the shortest form, at most 13 characters for a finite float, fit
    // easily in the buffer.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(*distance));
    engine::Log::Line(std::string("Distance: ") + text);
}

void Controller::PreCrash() {
    Steps::Show(dashboard, false);
    Steps::Show(control, false);
    Steps::Show(pauseBtn, false);
    Steps::Show(distanceSlider, false);
    engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr;
    // Taken while the cars are still closing in, so it is the approach speed and not what the
    // impact leaves. Without a controller it is 0, which cannot beat a saved best.
    crashSpeed = car ? car->speed : 0.0f;
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) camera->gameObject().SetActive(false);
    Steps::Show(endCam, true);
    if (endCam) {
        if (engine::Object* player = PlayerCar()) {
            glm::vec3 position = endCam->transform().position();
            // Only z follows the player: the camera keeps the x and y it was given in the scene.
            position.z = player->transform().position().z + kEndCamAhead;
            endCam->transform().SetPosition(position);
        }
        if (auto* slide = endCam->GetComponent<CameraSlide>()) {
            // The slide is given the oncoming car here and the player's car later, in
            // ShowRoundStat.
            slide->StartSlide(BotCarContainer::Instance ? BotCarContainer::Instance->currCar.get() : nullptr);
        }
        if (auto* follow = endCam->GetComponent<CameraFollow>()) follow->target = PlayerCar();
    }
    engine::Time::SetTimeScale(kSlowMotion);
    StartSequence(DelayedGameEnd());
}

engine::Sequence Controller::DelayedGameEnd() {
    // Real seconds, so the slow motion set just before does not stretch the delay.
    co_await engine::WaitRealSeconds(kResultsDelay);
    ShowRoundStat();
}

void Controller::ShowRoundStat() {
    engine::Time::SetTimeScale(1.0f);
    if (endCam) {
        if (auto* slide = endCam->GetComponent<CameraSlide>()) slide->StartSlide(PlayerCar());
    }
    if (engine::CarController* car = CarContainer ? CarContainer->GetCurrCarControllerV3() : nullptr) {
        car->canControl = false;
    }
    // Both cars are stopped from driving on behind the results: the player's through canControl,
    // the oncoming one through its driver.
    if (engine::AIDriver* driver = BotDriver()) driver->SetEnabled(false);
    engine::Analytics::CustomEvent("HeadOnCarCrashTest FINISHED");
    StartSequence(Steps::DelayedAd(rateUsPanel, true));
    const int s = static_cast<int>(crashSpeed);
    // Full floats are compared, so 120.9 replaces 120.4 although both read 120. Saving comes
    // before the best is read back, so the panel already counts this round.
    if (engine::PlayerPrefs::GetFloat(kBestKey, 0.0f) < crashSpeed) engine::PlayerPrefs::SetFloat(kBestKey, crashSpeed);
    const int best = static_cast<int>(engine::PlayerPrefs::GetFloat(kBestKey, 0.0f));
    // The end panel is hidden in the scene; showing it first wakes its GameEndPanel.
    Steps::Show(roundEndPanel, true);
    // The stars rate this round's whole speed, not the best; the untruncated speed is passed along
    // as well for the remaining figures.
    Steps::ShowResults(roundEndPanel, CrashStats::Stars(s, kPerStar, kStarsCappedFrom), s, best, kThreeStars,
                                 "km/h", crashSpeed, CrashSpeedString, CarDeformString, ChanceToSurviveString);
}

// The three exits share one way out and differ only in the name they pass.
void Controller::Restart() { Steps::LeaveRound(DrivingCanvas, ""); }

void Controller::Back2Garage() { Steps::LeaveRound(DrivingCanvas, "garage 1"); }

void Controller::Quit2Menu() { Steps::LeaveRound(DrivingCanvas, "garage"); }
