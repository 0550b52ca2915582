#pragma once

#include <string>

namespace engine {

// The loading of one banner or interstitial by the stand-in ad network. The
// network's mode when it begins decides how it ends, loadSeconds of real time
// later: loaded when ready, failed when offline, and never when ads are not
// ready. An ad without a unit identifier fails at once.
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
    State outcome_ = State::Loaded;  // what it turns into when due
};

}  // namespace engine
