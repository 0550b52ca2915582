#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"

// Chooses the promoted apps: reads the pictures and store links of the free
// app and the featured app from the remote settings (the build's defaults
// while they have no value) and hands them to GameData, which keeps the links
// and downloads the pictures. Remote settings that arrive after the scene
// started replace the defaults handed on before them, pictures included.
class ConfigController : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    // imgUrl, appLink, FeatureImgLink, FeatureAppLink as the remote settings read now.
    static std::array<std::string, 4> PromotedApps();
    void HandOn(const std::array<std::string, 4>& apps);

    std::array<std::string, 4> handedOn_;
    bool waitingForRemote_ = false;
};
