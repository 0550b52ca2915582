/*
 * Runs the wall crash round by listening to other components. Start puts an impactBehaviour on the
 * player's car, and Listen ties its two events and the slide camera's arrival to this controller.
 * The speed event fills `speed`, the throw clears the driving interface, and the arrival calls
 * ImpactStats, which reads `speed` to save the best and fill the panel, so the speed has to be in
 * place before the camera arrives.
 */
#include "round/CrashTestGameController.h"

#include <cmath>
#include <sstream>
#include <string>

#include "camera/CamSlide.h"
#include "damage/impactBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "round/CrashRoundSteps.h"
#include "round/CrashStats.h"
#include "round/CrashTestUIController.h"

using Controller = CrashTestGameController;

engine::Ref<Controller> Controller::Instance;

REGISTER_COMPONENT(CrashTestGameController) {
    type.Field("CarContainer", &Controller::CarContainer)
        .Field("speed", &Controller::speed)
        .Field("dist", &Controller::dist)
        .Field("wallPos", &Controller::wallPos)
        .Field("dashboard", &Controller::dashboard)
        .Field("controls", &Controller::controls)
        .Field("pauseBtn", &Controller::pauseBtn)
        .Field("rangeSlider", &Controller::rangeSlider)
        .Field("CamTransform", &Controller::CamTransform)
        .Field("CameraFollow", &Controller::CameraFollow)
        .Method("BeginCountDown", &Controller::BeginCountDown)
        .Method("ImpactStats", &Controller::ImpactStats)
        .Method("Restart", &Controller::Restart)
        .Method("Quit2Garage", &Controller::Quit2Garage)
        .Method("Quit2Menu", &Controller::Quit2Menu);
}

namespace {
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

void Controller::Awake() { Instance = this; }

// On the first enable, before Start, carThrow_ is still unset and only the slide camera can be
// heard; a later enable restores what OnDisable dropped.
void Controller::OnEnable() { Listen(); }

void Controller::Start() {
    engine::Analytics::CustomEvent("WallCrashTest started");
    if (CarContainer && CarContainer->currCar) {
        auto* impact = CarContainer->currCar->AddComponent<impactBehaviour>();
        impact->CamFol = CameraFollow;
        impact->GameController = this;
        impact->impactCamPivot = CamTransform;
        carThrow_ = impact;
    }
    // Once more now that the car has its throw and the whole scene is awake
    // (the slide camera may have woken after this controller).
    Listen();
    // The time scale is global: a round entered while it is slowed or zero would stretch or stall
    // the waits counted in game seconds.
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
}

void Controller::OnDisable() {
    slideArrival_.Reset();
    ejectHeard_.Reset();
    speedHeard_.Reset();
}

// Each field holds one subscription, so the second call from Start replaces the first instead of
// adding a handler that would run ImpactStats twice. A missing source leaves an empty
// subscription.
void Controller::Listen() {
    CamSlide* slide = CamSlide::Instance;
    slideArrival_ = slide ? slide->arrived.Subscribe([this] { ImpactStats(0.0f); }) : engine::Subscription();
    impactBehaviour* carThrow = carThrow_;
    ejectHeard_ = carThrow ? carThrow->onEject.Subscribe([this] { HideDrivingInterface(); }) : engine::Subscription();
    speedHeard_ = carThrow ? carThrow->onSpeedTaken.Subscribe([this](float kmh) { speed = kmh; }) : engine::Subscription();
}

void Controller::HideDrivingInterface() {
    for (engine::Object* shown : {controls.get(), dashboard.get(), rangeSlider.get(), pauseBtn.get()}) {
        if (shown) shown->SetActive(false);
    }
}

void Controller::BeginCountDown() {
    CrashRoundSteps::Show(dashboard, true);
    CrashRoundSteps::Show(controls, true);
    engine::Rigidbody* body = nullptr;
    if (CarContainer && CarContainer->currCar) body = CarContainer->currCar->GetComponent<engine::Rigidbody>();
    StartSequence(CrashRoundSteps::HoldAndRelease(body, pauseBtn, rangeSlider));
}

float Controller::RoundHalfToEven(float value) {
    // The default rounding mode of the floating-point environment sends halves to the even neighbour.
    return std::nearbyint(value);
}

void Controller::ImpactStats(float charPos) {
    engine::Analytics::CustomEvent("WallCrashTest FINISHED");
    // The best is kept as the panel shows the result, rounded: a cut best would read one below the run that set it.
    const int s = static_cast<int>(RoundHalfToEven(speed));
    // A missing key reads as 0 and only a strictly higher speed is written: with 146 saved, 146.5
    // rounds to 146 and changes nothing, while 147.5 is saved as 148. This comes before the panel
    // check below, so the best is kept even without a panel.
    if (engine::PlayerPrefs::GetInt(kBestKey, 0) < s) engine::PlayerPrefs::SetInt(kBestKey, s);
    // Back to normal speed before the panel, whose rate-us prompt waits in game time.
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Line(Number(charPos) + " " + Number(wallPos));
    // The camera's arrival passes charPos 0, so dist is then -wallPos: a wall at 40 gives -40.
    dist = charPos - wallPos;
    engine::Log::Line(Number(speed));
    const CrashStats stats = CrashStats::Draw(speed);
    if (!CrashTestUIController::Instance) return;
    CrashTestUIController::Instance->ShowRoundStat(RoundHalfToEven(speed), RoundHalfToEven(stats.deformation),
                                                  RoundHalfToEven(dist), RoundHalfToEven(stats.chanceToSurvive));
}

void Controller::Restart() { CrashRoundSteps::LoadScene(""); }

void Controller::Quit2Garage() { CrashRoundSteps::LoadScene("garage 1"); }

void Controller::Quit2Menu() { CrashRoundSteps::LoadScene("garage"); }
