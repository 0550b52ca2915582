/*
 * Goes once through the car controllers under a container and readies each car for traffic.
 */
#include "driving/TrafficCars.h"

#include <string>

#include "damage/CarHealth.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"

void PrepareTrafficCars(engine::Object& container) {
    // Collected before the loop, so hiding a car below does not change which controllers are
    // visited.
    const auto controllers = container.GetComponentsInChildren<engine::CarController>();
    const std::string player = engine::PlayerPrefs::GetString("carName", "");
    for (engine::CarController* controller : controllers) {
        engine::Object& car = controller->gameObject();
        controller->StartEngineInstant();
        if (CarHealth* health = car.GetComponent<CarHealth>()) engine::Object::Destroy(health);
        if (car.name == player) car.SetActive(false);
    }
}
