/*
 * Throws a dummy out of a crashed car. Start takes the seated dummy and the ragdoll from the car's
 * CarManeken, the first wall hit leads through OnCollisionEnter to EjectDriver, and that slows
 * time and passes the fields on to ThrowWithCameras. This last step is static and reads no member
 * of the component, so impactBehaviour can call it with its own references.
 */
#include "damage/ejectManeken.h"

#include "camera/CamSlide.h"
#include "damage/CarManeken.h"
#include "damage/WallContact.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(ejectManeken) {
    type.Field("force_mult", &ejectManeken::force_mult)
        .Field("driver", &ejectManeken::driver)
        .Field("ejectedDriver", &ejectManeken::ejectedDriver)
        .Field("firstCollision", &ejectManeken::firstCollision)
        .Field("CamFol", &ejectManeken::CamFol)
        .Method("EjectDriver", &ejectManeken::EjectDriver);
}

void ejectManeken::Start() {
    if (CarManeken* seat = CarManeken::Of(gameObject())) {
        driver = seat->Maneken;
        ejectedDriver = seat->EjectManeken;
    }
}

void ejectManeken::OnCollisionEnter(const engine::Collision& collision) {
    if (firstCollision || !WallContact::Is(collision)) return;
    // The latch is set here and not in EjectDriver, so a direct call of EjectDriver neither tests
    // nor sets it.
    firstCollision = true;
    engine::Log::Line("EJECT COLLISION");
    EjectDriver();
}

void ejectManeken::EjectDriver() {
    engine::Time::SetTimeScale(0.4f);
    auto* car = GetComponent<engine::CarController>();
    if (!car) return;
    ThrowWithCameras(*car, CarManeken::Of(gameObject()), driver, ejectedDriver, CamFol, force_mult);
}

void ejectManeken::ThrowWithCameras(const engine::CarController& car, CarManeken* seat, engine::Object* driver,
                                    Character* ragdoll, CameraFollow* camFol, float forceMult) {
    if (seat && seat->Maneken) seat->Maneken->SetActive(false);
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::Top);
        camera->gameObject().SetActive(false);
        if (camFol) {
            camFol->gameObject().SetActive(true);
            // With no ragdoll, or one without hips, the follow camera is still switched on but has
            // no target.
            camFol->target = ragdoll && ragdoll->hips ? &ragdoll->hips->gameObject() : nullptr;
        }
    }
    if (!ragdoll) return;
    ragdoll->GetOut(nullptr, driver);
    engine::Transform& placed = ragdoll->transform();
    // Five units on along world z, or short of a wall it would land inside.
    const glm::vec3 along(0.0f, 0.0f, 1.0f);
    // The position is read after GetOut, so the shift adds to wherever that left the ragdoll. If
    // PlaceAlong returned 3 of the 5 units, a ragdoll at z = 10 would go to z = 13, with x and y
    // unchanged.
    placed.SetPosition(placed.position() + along * ragdoll->PlaceAlong(along, kThrowShift));
    ragdoll->Launch(car, 0.7f, forceMult);
    if (CamSlide::Instance && ragdoll->hips) CamSlide::Instance->StartSlide(&ragdoll->hips->gameObject());
}
