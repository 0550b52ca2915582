#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The fullscreen switch of the options panel: a press fills the monitor or
// goes back to a window and saves the choice as "Fullscreen" (1 or 0); its
// state text reads ON or OFF.
class FullscreenToggle : public engine::Component {
public:
    engine::Ref<engine::Text> state;

    // Bound to the button.
    void Toggle();
    // A saved choice applied to the window; nothing when the player never chose.
    static void ApplySaved();

    void OnEnable() override;
    void Update() override;  // F11 switches too

private:
    void ShowState();
};
