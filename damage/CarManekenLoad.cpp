#include "damage/CarManekenLoad.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CarManekenLoad) { type.Field("Manekens", &CarManekenLoad::Manekens); }

void CarManekenLoad::Start() {
    const int chosen = engine::PlayerPrefs::GetInt("Maneken", 0);
    if (chosen < 0 || chosen >= static_cast<int>(Manekens.size()) || !Manekens[static_cast<size_t>(chosen)]) {
        // A wrong index is the scene's fault: the car keeps the dummy it was built with.
        engine::Log::Line("[CarManekenLoad] no dummy model " + std::to_string(chosen) + " of " +
                          std::to_string(Manekens.size()));
        return;
    }
    for (engine::Object* model : Manekens) {
        if (model) model->SetActive(false);
    }
    Manekens[static_cast<size_t>(chosen)]->SetActive(true);
}
