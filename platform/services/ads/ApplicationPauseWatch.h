#pragma once

#include <mutex>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace engine {

// Whether the application is in the background: its window minimised, or on
// a phone sent away by the system. It hears SDL's window and application
// events as they are queued (from any thread) and tells its subscribers on
// the main thread at the start of the next frame.
class ApplicationPauseWatch : public EngineSystem {
public:
    // The watch of the world; added to it on first use.
    static ApplicationPauseWatch& Get();

    ApplicationPauseWatch();
    ~ApplicationPauseWatch() override;
    SystemOrder order() const override { return SystemOrder::PauseWatch; }
    ApplicationPauseWatch(const ApplicationPauseWatch&) = delete;
    ApplicationPauseWatch& operator=(const ApplicationPauseWatch&) = delete;

    // Raised with every change: true when the application went to the background.
    Event<bool> changed;
    bool paused() const { return paused_; }

    void BeginFrame() override;

private:
    static int OnEvent(void* self, SDL_Event* event);

    std::mutex mutex_;
    std::vector<bool> changes_;  // heard and not yet told, oldest first
    bool paused_ = false;
};

}  // namespace engine
