#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

// The ad-mediation agent of the stand-in network: it is started with the
// application key of the mediation account and told when the application
// pauses; it shows no ad of its own. Main thread only.
class MediationAgent : public EngineSystem {
public:
    // The agent of the world; added to it on first use.
    static MediationAgent& Get();

    // Starts the agent; an empty key is refused with a log line, starting again changes nothing.
    static void Init(const std::string& appKey);
    // Logs what the integration holds: a diagnostic whose outcome nothing depends on.
    static void ValidateIntegration();
    // The application went to the background (true) or came back (false).
    static void OnPause(bool paused);

    bool initialized() const { return initialized_; }
    bool paused() const { return paused_; }

    SystemOrder order() const override { return SystemOrder::Mediation; }

private:
    std::string appKey_;
    bool initialized_ = false;
    bool paused_ = false;
};

}  // namespace engine
