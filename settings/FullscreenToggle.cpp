/*
 * Switches and saves the window mode, while the label is read from the display every frame, so it
 * also follows changes made elsewhere.
 */
#include "settings/FullscreenToggle.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FullscreenToggle) {
    type.Field("state", &FullscreenToggle::state).Method("Toggle", &FullscreenToggle::Toggle);
}

void FullscreenToggle::ApplySaved() {
    if (engine::PlayerPrefs::HasKey("Fullscreen")) {
        engine::Display::SetFullscreen(engine::PlayerPrefs::GetInt("Fullscreen", 0) == 1);
    }
}

void FullscreenToggle::Toggle() {
    // Flips the display's actual mode, not the saved one, which may be out of step with it.
    const bool fullscreen = !engine::Display::isFullscreen();
    engine::Display::SetFullscreen(fullscreen);
    engine::PlayerPrefs::SetInt("Fullscreen", fullscreen ? 1 : 0);
    ShowState();
}

void FullscreenToggle::OnEnable() { ShowState(); }

void FullscreenToggle::Update() { ShowState(); }

void FullscreenToggle::ShowState() {
    if (state) state->text = engine::Display::isFullscreen() ? "ON" : "OFF";
}
