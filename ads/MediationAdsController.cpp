/*
 * Starts the mediation agent with its key before asking it to check the integration, and passes
 * pause changes on only while the component is enabled.
 */
#include "ads/MediationAdsController.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/services/ads/ApplicationPauseWatch.h"
#include "platform/services/ads/MediationAgent.h"

void MediationAdsController::Start() {
    engine::MediationAgent::Init(APPKEY);
    engine::MediationAgent::ValidateIntegration();
}

void MediationAdsController::OnEnable() {
    // The handler captures this, so the subscription has to end before the component does;
    // OnDisable resets it.
    pauseHeard_ = engine::ApplicationPauseWatch::Get().changed.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void MediationAdsController::OnDisable() { pauseHeard_.Reset(); }

void MediationAdsController::OnApplicationPause(bool paused) { engine::MediationAgent::OnPause(paused); }

REGISTER_COMPONENT(MediationAdsController) {
    type.Field("APPKEY", &MediationAdsController::APPKEY);
}
