/*
 * Throws a car's dummy out in two ways that share one private throw. A wall contact runs the full
 * ejection, which lifts high, scales with force_mult and then tries to hand the view to the finish
 * camera. The other entry lifts less, uses a fixed factor and leaves the cameras alone. Both need
 * the character that Start copies from the car's seat.
 */
#include "damage/EjectableManeken.h"

#include "camera/FinishFollowingCamera.h"
#include "damage/CarManeken.h"
#include "damage/FallDetection.h"
#include "damage/WallContact.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(EjectableManeken) {
    type.Field("force_mult", &EjectableManeken::force_mult)
        .Field("driver", &EjectableManeken::driver)
        .Field("ejectedDriver", &EjectableManeken::ejectedDriver)
        .Method("EjectDriver", &EjectableManeken::EjectDriver)
        .Method("EjectDriverWOFallDetection", &EjectableManeken::EjectDriverWOFallDetection);
}

void EjectableManeken::Start() {
    // On a car without a CarManeken both references keep the values they already hold.
    if (CarManeken* seat = CarManeken::Of(gameObject())) {
        driver = seat->Maneken;
        ejectedDriver = seat->EjectManeken;
    }
}

void EjectableManeken::OnCollisionEnter(const engine::Collision& collision) {
    if (!WallContact::Is(collision)) return;
    engine::Log::Line("EJECT COLLISION");
    EjectDriver();
}

void EjectableManeken::EjectDriver() {
    Throw(0.7f, force_mult);
    FollowFromTheFinish();
}

void EjectableManeken::FollowFromTheFinish() {
    // Only a finish with a dummy camera takes the view: without one the
    // driving camera stays, rather than leaving the screen with no camera.
    auto* driving = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    auto* follow = engine::Object::FindObjectOfType<FinishFollowingCamera>(true);
    // Everything is checked before either camera is touched, so a missing piece changes nothing.
    if (!driving || !follow || !ejectedDriver || !ejectedDriver->hips) return;
    driving->gameObject().SetActive(false);
    follow->gameObject().SetActive(true);
    follow->StartFollow(&ejectedDriver->hips->gameObject());
}

void EjectableManeken::EjectDriverWOFallDetection() {
    if (driver) {
        if (auto* fall = driver->GetComponentInChildren<FallDetection>(true)) fall->SetEnabled(false);
    }
    Throw(0.2f, 0.5f);
}

// The character gets out before it is launched. Without a CarController it still gets out but
// receives no launch.
void EjectableManeken::Throw(float lift, float factor) {
    if (!ejectedDriver) return;
    CarManeken* seat = CarManeken::Of(gameObject());
    ejectedDriver->GetOut(seat ? seat->Maneken.get() : nullptr, driver);
    if (auto* car = GetComponent<engine::CarController>()) ejectedDriver->Launch(*car, lift, factor);
}
