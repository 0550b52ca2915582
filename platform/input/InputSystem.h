#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Step 1 of every frame: ends last frame's presses, applies injected input
// and, once SDL video is up (a window), polls SDL's events into Input, opens
// game controllers as they are plugged in and passes every event to Input's
// event listeners. Headless runs poll nothing. A quit request from the window
// or the system asks Application to quit.
class InputSystem : public EngineSystem {
public:
    // Adds the input system to the world unless it is there already.
    static InputSystem& Install();

    InputSystem() = default;
    ~InputSystem() override;
    SystemOrder order() const override { return SystemOrder::Input; }

    void BeginFrame() override;
    void OnWorldReset() override;

private:
    void Handle(const SDL_Event& event);
    // The game's touch id for an SDL finger (1 and up, lowest free first).
    int TouchIdFor(int64_t finger, bool create);
    void CloseControllers();

    std::unordered_map<int64_t, int> touchIds_;
    std::vector<_SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
};

}  // namespace engine
