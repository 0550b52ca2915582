/*
 * Keeps one record per world of whether mediation was started, with which key, and whether the
 * application is paused. The static calls go through Get, which adds the record to the world on
 * first use.
 */
#include "platform/services/ads/MediationAgent.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ads/VideoAds.h"

namespace engine {

MediationAgent& MediationAgent::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<MediationAgent>()) return *existing;
    auto made = std::make_unique<MediationAgent>();
    // The pointer is taken before the move, because made is null afterwards.
    MediationAgent* agent = made.get();
    world.AddSystem(std::move(made));
    return *agent;
}

void MediationAgent::Init(const std::string& appKey) {
    MediationAgent& self = Get();
    // Tested before the key, so a second call, even with another key, leaves the first key in
    // place and logs nothing.
    if (self.initialized_) return;
    if (appKey.empty()) {
        Log::Line("[MediationAgent] no application key (see \"ads\" in settings.json); the agent stays off");
        return;
    }
    self.appKey_ = appKey;
    self.initialized_ = true;
    Log::Line("[MediationAgent] started with application key \"" + appKey + "\"");
}

void MediationAgent::ValidateIntegration() {
    const MediationAgent& self = Get();
    Log::Line(std::string("[MediationAgent] integration: ") +
              (self.initialized_ ? "started with key \"" + self.appKey_ + "\"" : "not started") +
              "; banner, interstitial and video adapters are the local stand-ins; video service " +
              (VideoAds::isInitialized() ? "started" : "not started"));
}

void MediationAgent::OnPause(bool paused) {
    MediationAgent& self = Get();
    // Repeated reports of the same state are dropped, which gives one log line per change.
    if (self.paused_ == paused) return;
    self.paused_ = paused;
    Log::Line(std::string("[MediationAgent] application ") + (paused ? "paused" : "resumed"));
}

}  // namespace engine
