/*
 * Picks the oncoming car by the saved model name and points its AI driver at the player's car. The
 * driver is not enabled here; the head-on controller does that after its countdown.
 */
#include "modes/HeadOnCarCrash/BotCarContainer.h"

#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/AIDriver.h"
#include "round/CarContainer.h"

engine::Ref<BotCarContainer> BotCarContainer::Instance;

REGISTER_COMPONENT(BotCarContainer) { type.Field("cars", &BotCarContainer::cars); }

void BotCarContainer::Awake() { Instance = this; }

void BotCarContainer::Start() {
    const std::string chosen = engine::PlayerPrefs::GetString("carName", "");
    for (engine::Object* car : cars) {
        if (!car || car->name != chosen) continue;
        car->SetActive(true);
        currCar = car;
        if (auto* driver = car->GetComponent<engine::AIDriver>()) {
            driver->target = CarContainer::Instance ? CarContainer::Instance->currCar.get() : nullptr;
        }
        // The first match wins, so a second car of the same name is left untouched.
        break;
    }
}
