/*
 * Subscribes at start to the button on the same object; without one it logs a line and no click is
 * bound.
 */
#include "settings/ButtonPlaySoundOnClick.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"

REGISTER_COMPONENT(ButtonPlaySoundOnClick) {
    type.Field("soundName", &ButtonPlaySoundOnClick::soundName)
        .Method("PlaySoundOnClick", &ButtonPlaySoundOnClick::PlaySoundOnClick);
}

void ButtonPlaySoundOnClick::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Line(
            "[ButtonPlaySoundOnClick].Start() Can't add onClick event because [Button] component is missing!");
        return;
    }
    // The handler captures this, so it must not run after the component is gone. It reads
    // soundName at each click.
    click_ = button->onClick.Subscribe([this] { PlaySoundOnClick(); });
}

void ButtonPlaySoundOnClick::PlaySoundOnClick() { engine::SoundManager::PlayUISound(soundName); }
