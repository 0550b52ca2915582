/*
 * Connects the rewarded-video offer to the level selection, which runs the video itself, and swaps
 * the offer for a message when NoInternet reports a failure. Other code reaches the panel through
 * Instance, which is set in Awake and must not be relied on before that.
 */
#include "menu/BlockAdPanel.h"

#include "menu/levelSelect.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<BlockAdPanel> BlockAdPanel::Instance;

REGISTER_COMPONENT(BlockAdPanel) {
    type.Field("noInternetPanel", &BlockAdPanel::noInternetPanel)
        .Field("blockAdPanelContent", &BlockAdPanel::blockAdPanelContent)
        .Method("OpenLvlWithRewardedAd", &BlockAdPanel::OpenLvlWithRewardedAd)
        .Method("NoInternet", &BlockAdPanel::NoInternet);
}

void BlockAdPanel::Awake() { Instance = this; }

void BlockAdPanel::OpenLvlWithRewardedAd() {
    if (!levelSelect::Instance) {
        engine::Log::Line("[BlockAdPanel] no level selection in this scene; no video is shown");
        return;
    }
    levelSelect::Instance->ShowRewardedAd();
}

void BlockAdPanel::NoInternet() {
    if (noInternetPanel) noInternetPanel->SetActive(true);
    if (blockAdPanelContent) blockAdPanelContent->SetActive(false);
}
