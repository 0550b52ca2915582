#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The offer of a rewarded video that opens a locked crash test, with the
// message that replaces it when the video could not be shown.
class BlockAdPanel : public engine::Component {
public:
    // The live panel, set when it is created.
    static engine::Ref<BlockAdPanel> Instance;

    engine::Ref<engine::Object> noInternetPanel;      // shown when the video failed
    engine::Ref<engine::Object> blockAdPanelContent;  // the offer with its watch-video button

    // The watch-video button: the level selection's rewarded video for its test.
    void OpenLvlWithRewardedAd();
    // The video failed: the message replaces the offer.
    void NoInternet();

    void Awake() override;
};
