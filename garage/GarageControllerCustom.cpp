/*
 * Chooses the one car the garage shows and prepares it for the turntable. Awake picks the car and
 * publishes Instance; Start then hands the car to the camera and puts it in customisation mode, so
 * Awake has to run first. Garage code elsewhere reaches the car's controller through the static
 * CurrentCarController.
 */
#include "garage/GarageControllerCustom.h"

#include "damage/CarHealth.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

engine::Ref<GarageControllerCustom> GarageControllerCustom::Instance;

REGISTER_COMPONENT(GarageControllerCustom) {
    type.Field("cars", &GarageControllerCustom::cars)
        .Field("Car2Load", &GarageControllerCustom::Car2Load)
        .Method("StartCarEngine", &GarageControllerCustom::StartCarEngine);
}

void GarageControllerCustom::Awake() {
    Instance = this;
    const std::string chosen = engine::PlayerPrefs::GetString("carName", "");
    for (engine::Object* car : cars) {
        // Null entries are skipped, and when two cars share a name the first in the list wins.
        if (car && car->name == chosen) {
            currCar = car;
            break;
        }
    }
    if (!currCar && !cars.empty()) currCar = cars.front();
    if (!currCar) return;
    currCar->SetActive(true);
    // The garage's car takes no damage.
    if (auto* health = currCar->GetComponent<CarHealth>()) engine::Object::Destroy(health);
}

void GarageControllerCustom::Start() {
    engine::Log::Line("carName: " + engine::PlayerPrefs::GetString("carName", ""));
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) camera->SetPlayerCar(currCar);
    // The car waits on its turntable until the drive out of the garage.
    if (auto* car = currCar ? currCar->GetComponent<engine::CarController>() : nullptr) car->SetCustomizationMode(true);
    StartSequence(CircleTheCar());
}

engine::Sequence GarageControllerCustom::CircleTheCar() {
    // Waiting for the end of the frame puts the mode change after Start's SetPlayerCar call.
    co_await engine::EndOfFrame();
    if (auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>()) camera->SetMode(engine::CameraMode::AutoRotate);
}

engine::CarController* GarageControllerCustom::CurrentCarController() {
    // No garage, no chosen car and a car without a controller all end in nullptr, so callers need
    // a single test.
    GarageControllerCustom* garage = Instance;
    engine::Object* car = garage ? garage->currCar.get() : nullptr;
    return car ? car->GetComponent<engine::CarController>() : nullptr;
}

void GarageControllerCustom::StartCarEngine() {
    if (auto* car = currCar ? currCar->GetComponent<engine::CarController>() : nullptr) car->StartEngine();
}
