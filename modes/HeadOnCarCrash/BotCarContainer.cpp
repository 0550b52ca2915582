/*
 * Activates the listed car that matches the player's choice and aims its AI driver at the player's
 * car, without enabling that driver.
 */
#include "modes/HeadOnCarCrash/BotCarContainer.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/AIDriver.h"
#include "round/CarContainer.h"
#include "state/ChosenCar.h"

engine::Ref<BotCarContainer> BotCarContainer::Instance;

REGISTER_COMPONENT(BotCarContainer) { type.Field("cars", &BotCarContainer::cars); }

void BotCarContainer::Awake() { Instance = this; }

void BotCarContainer::Start() {
    if (engine::Object* car = ChosenCar::Among(cars)) {
        car->SetActive(true);
        currCar = car;
        if (auto* driver = car->GetComponent<engine::AIDriver>()) {
            // Read once, so the player's car must already be chosen by now.
            driver->target = CarContainer::Instance ? CarContainer::Instance->currCar.get() : nullptr;
        }
    }
}
