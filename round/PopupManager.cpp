/*
 * Holds the shared instance that Awake fills in and registers the three popup references as named
 * fields.
 */
#include "round/PopupManager.h"

#include "platform/scene/TypeRegistry.h"
#include "round/GameOverPopup.h"

engine::Ref<PopupManager> PopupManager::Instance;

REGISTER_COMPONENT(PopupManager) {
    type.Field("GameOverPopup", &PopupManager::GameOverPopup)
        .Field("RateUsPopup", &PopupManager::RateUsPopup)
        .Field("LevelSelectPopup", &PopupManager::LevelSelectPopup);
}
