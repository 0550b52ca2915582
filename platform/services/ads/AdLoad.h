#pragma once

#include <string>

namespace engine {

// The loading of one banner or interstitial by the stand-in ad network. It
// ends loadSeconds of real time after it began, as the network's mode is
// then: loaded when ready, failed when offline; while ads are not ready it
// goes on loading. An ad without a unit identifier fails at once.
class AdLoad {
public:
    enum class State { NotStarted, Loading, Loaded, Failed };

    // Starts (or starts again) now; what names the ad in log lines ("banner unit X").
    void Begin(const std::string& unitId, const std::string& what);
    // The state now; a load that is due ends here, a failure logged once.
    State Poll();

private:
    std::string what_;
    double readyAt_ = 0.0;  // real seconds since startup
    State state_ = State::NotStarted;
};

}  // namespace engine
