/*
 * Picks one bot car from a list, wakes it and holds its AI driver back. Start leaves its choice in
 * currCar, and EnableBot, reached from the checkpoint volumes through the static Instance, later
 * works on that same car.
 */
#include "driving/BotLoader.h"

#include <string>

#include "damage/CarHealth.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

engine::Ref<BotLoader> BotLoader::Instance;

REGISTER_COMPONENT(BotLoader) {
    type.Field("cars", &BotLoader::cars).Method("EnableBot", &BotLoader::EnableBot);
}

void BotLoader::Awake() { Instance = this; }

void BotLoader::Start() {
    const std::string player = engine::PlayerPrefs::GetString("carName", "");
    for (engine::Object* car : cars) {
        if (!car) continue;
        // Health is removed before the name test, so skipped cars lose it too. With cars A, B, C
        // and player A, both A and B lose theirs, B is chosen, and the break leaves C untouched.
        if (CarHealth* health = car->GetComponent<CarHealth>()) engine::Object::Destroy(health);
        if (car->name == player) continue;
        currCar = car;
        car->SetActive(true);
        break;
    }
    if (!currCar) return;
    if (auto* driver = currCar->GetComponent<engine::AIDriver>()) driver->SetEnabled(false);
    if (auto* controller = currCar->GetComponent<engine::CarController>()) controller->StartEngineInstant();
}

void BotLoader::EnableBot() {
    if (!currCar) return;
    if (auto* driver = currCar->GetComponent<engine::AIDriver>()) driver->SetEnabled(true);
}
