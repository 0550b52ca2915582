/*
 * Runs the dummy's throw in the wall crash test and reports two moments of it to listeners. The
 * space key in Update and the first wall hit in OnCollisionEnter both end in EjectDriver, which
 * slows time, raises onEject and leaves the rest to ejectManeken::ThrowWithCameras. The speed
 * reading in OnTriggerEnter is independent of the throw and has its own latch, check.
 */
#include "damage/impactBehaviour.h"

#include "damage/CarManeken.h"
#include "damage/WallContact.h"
#include "damage/ejectManeken.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(impactBehaviour) {
    type.Field("driver", &impactBehaviour::driver)
        .Field("ejectedDriver", &impactBehaviour::ejectedDriver)
        .Field("force_mult", &impactBehaviour::force_mult)
        .Field("impactCamPivot", &impactBehaviour::impactCamPivot)
        .Field("wallPos", &impactBehaviour::wallPos)
        .Field("GameController", &impactBehaviour::GameController)
        .Field("firstCollision", &impactBehaviour::firstCollision)
        .Field("CamFol", &impactBehaviour::CamFol)
        .Field("check", &impactBehaviour::check)
        .Method("EjectDriver", &impactBehaviour::EjectDriver);
}

void impactBehaviour::Start() {
    if (CarManeken* seat = CarManeken::Of(gameObject())) {
        driver = seat->Maneken;
        ejectedDriver = seat->EjectManeken;
    }
}

void impactBehaviour::Update() {
    // The key neither tests nor sets firstCollision, so a wall hit after it still calls
    // EjectDriver.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) EjectDriver();
}

void impactBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (firstCollision || !WallContact::Is(collision)) return;
    firstCollision = true;
    EjectDriver();
}

void impactBehaviour::OnTriggerEnter(engine::Collider&) {
    if (check) return;
    auto* car = GetComponent<engine::CarController>();
    if (car) onSpeedTaken.Raise(car->speed);
    // Set even when no controller was found, so later volumes raise nothing in either case.
    check = true;
}

void impactBehaviour::EjectDriver() {
    engine::Time::SetTimeScale(0.4f);
    // Raised before the controller is looked up, so listeners are told even if the throw is then
    // skipped.
    onEject.Raise();
    auto* car = GetComponent<engine::CarController>();
    if (!car) return;
    ejectManeken::ThrowWithCameras(*car, CarManeken::Of(gameObject()), driver, ejectedDriver, CamFol, force_mult);
}
