/*
 * Turns a saved name or a number key into an index and keeps one car of the list active. Start and
 * Update both go through Show, the one place that changes shown_, so the active car, the index and
 * the camera's target change together.
 */
#include "platform/vehicle/CarSwitcher.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace engine {

REGISTER_COMPONENT(CarSwitcher) {
    type.Field("cars", &CarSwitcher::cars)
        .Field("drivingCamera", &CarSwitcher::drivingCamera)
        .Method("Show", &CarSwitcher::Show);
}

void CarSwitcher::Start() {
    const std::string chosen = PlayerPrefs::GetString("carName");
    int index = 0;
    // The loop does not stop at a match, so of two cars with the same name the later one wins;
    // without a match index stays 0.
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i] && cars[i]->name == chosen) index = static_cast<int>(i);
    }
    Show(index);
}

void CarSwitcher::Show(int index) {
    // Checked before anything changes, so a bad index or an unset entry leaves the present car
    // active. The log counts from 1, like the number keys.
    if (index < 0 || index >= static_cast<int>(cars.size()) || !cars[static_cast<size_t>(index)]) {
        Log::Line("[CarSwitcher] no car " + std::to_string(index + 1) + " of " + std::to_string(cars.size()));
        return;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i]) cars[i]->SetActive(static_cast<int>(i) == index);
    }
    shown_ = index;
    if (drivingCamera) drivingCamera->SetPlayerCar(cars[static_cast<size_t>(index)].get());
}

void CarSwitcher::Update() {
    static constexpr KeyCode kDigits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                                          KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    for (int i = 0; i < 9 && i < static_cast<int>(cars.size()); ++i) {
        if (Input::GetKeyDown(kDigits[i]) && i != shown_) Show(i);
    }
}

}  // namespace engine
