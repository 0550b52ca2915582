#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

// Opens web addresses in the desktop's browser: only http and https addresses,
// handed to xdg-open as one argument (never through a shell). In headless
// runs an address is only logged. Main thread only.
class WebLinks : public EngineSystem {
public:
    // The web links of the world; added to it on first use.
    static WebLinks& Get();

    ~WebLinks() override;
    SystemOrder order() const override { return SystemOrder::WebLinks; }

    // Opens url, or in headless runs only logs it. False, with a log line, for
    // anything but an http or https address with a host, or when xdg-open
    // cannot be started.
    static bool Open(const std::string& url);
    // The newest kOpenedLimit addresses opened (or, headless, logged) in this
    // world, oldest first.
    static const std::vector<std::string>& opened();

    // A player opens a few store pages a session; a script pressing a button
    // every frame must not grow the list for ever.
    static constexpr size_t kOpenedLimit = 100;

    // Collects the openers that have ended, without waiting for the others.
    void EndFrame() override;

private:
    struct Opener {
        pid_t pid = 0;
        std::string url;
    };

    void Reap();
    void Record(const std::string& url);

    std::vector<std::string> opened_;
    std::vector<Opener> openers_;
};

}  // namespace engine
