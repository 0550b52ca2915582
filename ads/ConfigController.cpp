/*
 * Hands the promoted apps to GameData up to twice: Start passes on whatever values can be read at
 * once, and Update passes on the remote ones if they arrive later and differ. The flag
 * waitingForRemote_ stays false when Start finds no GameData, which keeps Update from touching it.
 */
#include "ads/ConfigController.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/RemoteSettings.h"
#include "state/GameConstants.h"
#include "state/GameData.h"

using engine::RemoteSettings;

REGISTER_COMPONENT(ConfigController) {}

std::array<std::string, 4> ConfigController::PromotedApps() {
    return {RemoteSettings::GetString("imgUrl", GameConstants::DefaultImgUrl()),
            RemoteSettings::GetString("appLink", GameConstants::DefaultAppLink()),
            RemoteSettings::GetString("FeatureImgLink", GameConstants::DefaultFeatureImgLink()),
            RemoteSettings::GetString("FeatureAppLink", GameConstants::DefaultFeatureAppLink())};
}

void ConfigController::Start() {
    if (!GameData::Instance) {
        engine::Log::Line("[ConfigController] no GameData in this scene: nothing is promoted");
        return;
    }
    // Read before the values, so that settings arriving between the two steps are still picked up
    // by Update.
    waitingForRemote_ = !RemoteSettings::Get().arrived();
    HandOn(PromotedApps());
}

void ConfigController::Update() {
    if (!waitingForRemote_ || !RemoteSettings::Get().arrived()) return;
    waitingForRemote_ = false;
    const std::array<std::string, 4> apps = PromotedApps();
    // Equal values leave the running downloads and the pictures alone.
    if (apps == handedOn_) return;
    // The downloads of the defaults stop, so that a default picture arriving late never hides the remote one.
    GameData& data = *GameData::Instance;
    data.StopAllSequences();
    data._freeAppImage.reset();
    data._featureAppImage.reset();
    HandOn(apps);
}

// The indexes follow the order in PromotedApps: 0 and 1 are the free app, 2 and 3 the featured
// one.
void ConfigController::HandOn(const std::array<std::string, 4>& apps) {
    handedOn_ = apps;
    GameData::Instance->SetFreeAppConfig(apps[0], apps[1]);
    GameData::Instance->SetFeatureAppConfig(apps[2], apps[3]);
}
