/*
 * Tests for the key before reading it, so a missing name picks the first entry while a saved but
 * unmatched one gives nullptr; the search skips null entries.
 */
#include "state/ChosenCar.h"

#include <string>

#include "platform/prefs/PlayerPrefs.h"

engine::Object* ChosenCar::Among(const std::vector<engine::Ref<engine::Object>>& cars) {
    if (!engine::PlayerPrefs::HasKey("carName")) return cars.empty() ? nullptr : cars.front().get();
    const std::string chosen = engine::PlayerPrefs::GetString("carName", "");
    for (engine::Object* car : cars) {
        if (car && car->name == chosen) return car;
    }
    return nullptr;
}
