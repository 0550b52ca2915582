/*
 * Times a pretend load: Begin fixes the outcome and the due time, and Poll moves the state there
 * once that time has come. Nothing advances between calls to Poll, so the owner must keep polling.
 */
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
    switch (AdNetwork::Get().mode()) {
        case AdMode::Ready: outcome_ = State::Loaded; break;
        case AdMode::Offline: outcome_ = State::Failed; break;
        // With Loading as the outcome, Poll's second test holds at every call, so the state stays
        // Loading until Begin runs again.
        case AdMode::NotReady: outcome_ = State::Loading; break;
    }
}

AdLoad::State AdLoad::Poll() {
    if (state_ != State::Loading || outcome_ == State::Loading || Time::realtimeSinceStartup() < readyAt_) return state_;
    state_ = outcome_;
    if (state_ == State::Failed) Log::Line("[AdNetwork] " + what_ + " failed to load: no network");
    return state_;
}

}  // namespace engine
