#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/World.h"

namespace engine {

// Runs frames of 1/60 s until done() holds; false when it still does not hold
// after 30 real seconds (a hang guard, far above any expected wait).
inline bool FrameUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        World::Get().Frame(1.0f / 60.0f);
        // Leaves the sockets time to move instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace engine
