#include "platform/services/ads/AdLoad.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ads/AdNetwork.h"

namespace engine {

void AdLoad::Begin(const std::string& unitId, const std::string& what) {
    what_ = what;
    if (unitId.empty()) {
        Log::Line("[AdNetwork] " + what + " has no unit identifier (see \"ads\" in settings.json); it never loads");
        state_ = State::Failed;
        return;
    }
    readyAt_ = Time::realtimeSinceStartup() + AdNetwork::Get().loadSeconds();
    state_ = State::Loading;
}

AdLoad::State AdLoad::Poll() {
    if (state_ != State::Loading || Time::realtimeSinceStartup() < readyAt_) return state_;
    switch (AdNetwork::Get().mode()) {
        case AdMode::Ready:
            state_ = State::Loaded;
            break;
        case AdMode::Offline:
            state_ = State::Failed;
            Log::Line("[AdNetwork] " + what_ + " failed to load: no network");
            break;
        case AdMode::NotReady:
            break;  // held back until the network is ready again
    }
    return state_;
}

}  // namespace engine
