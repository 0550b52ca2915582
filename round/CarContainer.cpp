/*
 * Leaves one car of the scene's list switched on and points the camera, the follower and the
 * countdown at it. Awake settles currCar and its controller first, since everything after reads
 * them. Start then begins a short delayed sequence that loads the customisation and sets the
 * cinematic camera. SetTPSCam and StartCountDown are registered by name and use whatever currCar
 * is when they are called.
 */
#include "round/CarContainer.h"

#include "damage/CarHealth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/CarCameraConfig.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CrashRoundSteps.h"
#include "state/ChosenCar.h"

engine::Ref<CarContainer> CarContainer::Instance;

engine::Object* CarContainer::PlayerCar() {
    if (Instance && Instance->currCar) return Instance->currCar.get();
    engine::Object* cars = engine::Object::Find("/Cars");
    if (!cars) return nullptr;
    // Takes the first child whose own switch is on; an inactive parent does not rule it out.
    for (engine::Transform* child : cars->transform().children()) {
        if (child->object().activeSelf()) return &child->object();
    }
    return nullptr;
}

REGISTER_COMPONENT(CarContainer) {
    type.Field("cars", &CarContainer::cars)
        .Field("_followTarget", &CarContainer::_followTarget)
        .Field("DisableCarHealth", &CarContainer::DisableCarHealth)
        .Method("SetTPSCam", &CarContainer::SetTPSCam)
        .Method("StartCountDown", &CarContainer::StartCountDown);
}

void CarContainer::Awake() {
    Instance = this;
    // All go off before one goes on, so a car left enabled in the scene does not stay beside the
    // chosen one.
    for (engine::Object* car : cars) {
        if (car) car->SetActive(false);
    }
    // With no car chosen, currCar stays empty, which is why the later steps test it.
    if (engine::Object* car = ChosenCar::Among(cars)) {
        car->SetActive(true);
        currCar = car;
        _currCarControllerV3 = car->GetComponent<engine::CarController>();
        if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) camera->SetPlayerCar(car);
    }
    if (DisableCarHealth && currCar) {
        if (auto* health = currCar->GetComponent<CarHealth>()) engine::Object::Destroy(health);
    }
    if (_followTarget && currCar) _followTarget->target = currCar;
    CE = engine::Object::FindObjectOfType<engine::CarCustomizer>(true);
}

void CarContainer::Start() { StartSequence(W84FixUp()); }

engine::Sequence CarContainer::W84FixUp() {
    // Every other component of the scene finishes its own set-up first.
    co_await engine::WaitSeconds(0.1);
    // Without a customiser or a controller only the loading is skipped; the camera still goes
    // cinematic.
    if (CE && _currCarControllerV3) CE->Load(*_currCarControllerV3);
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) {
        camera->SetMode(engine::CameraMode::Cinematic);
    }
}

void CarContainer::SetTPSCam() {
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    if (currCar) {
        if (auto* config = currCar->GetComponent<engine::CarCameraConfig>()) config->ApplyTo(*camera);
    }
    camera->SetMode(engine::CameraMode::ThirdPerson);
}

void CarContainer::StartCountDown() {
    if (!currCar) return;
    // Held at once, before the sequence starts, so the car cannot roll in between.
    if (auto* body = currCar->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    StartSequence(AfterCountdown());
}

engine::Sequence CarContainer::AfterCountdown() {
    // The crash tests' own hold, with no pause button or slider to bring back.
    engine::Ref<engine::Rigidbody> body = currCar ? currCar->GetComponent<engine::Rigidbody>() : nullptr;
    // Waits here until the hold is over; with no body on the car, a null one is passed.
    co_await CrashRoundSteps::HoldAndRelease(body, nullptr, nullptr);
}
