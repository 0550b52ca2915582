#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class GameOverPopup;

// The end-of-round popups of a driving level, for the components that show them.
class PopupManager : public engine::Component {
public:
    static engine::Ref<PopupManager> Instance;  // the live one, set when created

    engine::Ref<::GameOverPopup> GameOverPopup;    // passed or failed, with restart and back to garage
    engine::Ref<engine::Object> RateUsPopup;      // shown on every third pass
    engine::Ref<engine::Object> LevelSelectPopup;  // the level scene's level choice

    void Awake() override { Instance = this; }
};
