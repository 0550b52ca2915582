#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The slow-motion button: toggles the time scale between 1 and SlowedTime,
// and its caption says every frame whether the game runs at normal speed.
class SlowMoOnOff : public engine::Component {
public:
    engine::Ref<engine::Text> OnOff;  // the caption: "SlowMo: OFF" at time scale 1, "SlowMo: ON" at any other
    float SlowedTime = 0.3f;          // the time scale while slowed

    // Normal speed goes to SlowedTime; any other time scale, a pause too, back to 1.
    void ToggleSlowMo();

    void Start() override;
    void Update() override;

private:
    void ShowCaption();
};
