#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Settings.h"
#include "platform/core/Subscription.h"

// Starts the ad-mediation agent when its scene starts and tells it whenever
// the application pauses or resumes.
class MediationAdsController : public engine::Component {
public:
    // The application key of the mediation account.
    std::string APPKEY = engine::Settings::GetString("/ads/mediationAppKey", "");

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The application went to the background (true) or came back.
    void OnApplicationPause(bool paused);

private:
    engine::Subscription pauseHeard_;
};
