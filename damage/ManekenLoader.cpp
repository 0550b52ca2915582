/*
 * Places its object at one of two spots according to the "FirstLaunch" preference, then switches
 * on the model that the "Maneken" preference names by index.
 */
#include "damage/ManekenLoader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(ManekenLoader) {
    type.Field("Manekens", &ManekenLoader::Manekens).Field("SP1", &ManekenLoader::SP1).Field("SP2", &ManekenLoader::SP2);
}

void ManekenLoader::Start() {
    // A missing key counts as a first launch, as the default is 1.
    engine::Object* place = engine::PlayerPrefs::GetInt("FirstLaunch", 1) == 1 ? SP1.get() : SP2.get();
    if (place) transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
    const int chosen = engine::PlayerPrefs::GetInt("Maneken", 0);
    // The index comes from storage and may not fit this scene's list.
    if (chosen < 0 || chosen >= static_cast<int>(Manekens.size()) || !Manekens[static_cast<size_t>(chosen)]) {
        engine::Log::Line("[ManekenLoader] no dummy model " + std::to_string(chosen) + " of " +
                          std::to_string(Manekens.size()));
        return;
    }
    Manekens[static_cast<size_t>(chosen)]->SetActive(true);
}
