/*
 * Ends the glass round when a body enters the jump or when the car has missed it; both ways meet
 * in Enter. The active driving camera serves as the latch: Enter switches it off, so the view
 * change, slow motion and GameEnd happen once, while the speed is taken again on later entries.
 */
#include "modes/GlassWall/trampolinetrigger.h"

#include "camera/CamSlide.h"
#include "modes/GlassWall/glassWallGameController.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(trampolinetrigger) {
    type.Field("CamFol", &trampolinetrigger::CamFol).Method("Enter", &trampolinetrigger::Enter);
}

void trampolinetrigger::OnTriggerEnter(engine::Collider&) { Enter(); }

void trampolinetrigger::FixedUpdate() {
    // Once anything has entered, the missed-jump check stops for good.
    if (!entered_ && missed_.Step(transform().position().z)) Enter();
}

void trampolinetrigger::Enter() {
    entered_ = true;
    if (glassWallGameController::Instance) glassWallGameController::Instance->Jump();
    // Once the driving camera is off, later entries only measure the speed again.
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    engine::Object* car = camera->playerCar;
    camera->gameObject().SetActive(false);
    if (CamFol) {
        CamFol->target = car;
        CamFol->gameObject().SetActive(true);
    }
    if (CamSlide::Instance) CamSlide::Instance->StartSlide(car);
    engine::Time::SetTimeScale(kJumpTimeScale);
    StartSequence(GameEnd());
}

engine::Sequence trampolinetrigger::GameEnd() {
    // Counted in slowed game time: 5 seconds at a scale of 0.4 last 12.5 real seconds.
    co_await engine::WaitSeconds(kResultsDelay);
    engine::Time::SetTimeScale(1.0f);
    if (glassWallGameController::Instance) glassWallGameController::Instance->ShowRoundStat();
    if (CarContainer::Instance) {
        if (engine::CarController* car = CarContainer::Instance->GetCurrCarControllerV3()) car->canControl = false;
    }
}
