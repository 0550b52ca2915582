#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/core/EngineSystem.h"

namespace engine {

// Whether the application is in the background: its window minimised, or on
// a phone sent away by the system. It hears SDL's window and application
// events as they are queued (from any thread) and tells its listeners on the
// main thread at the start of the next frame.
class ApplicationPauseWatch : public EngineSystem {
public:
    using Listener = std::function<void(bool paused)>;

    // The watch of the world; added to it on first use.
    static ApplicationPauseWatch& Get();

    ApplicationPauseWatch();
    ~ApplicationPauseWatch() override;
    SystemOrder order() const override { return SystemOrder::PauseWatch; }
    ApplicationPauseWatch(const ApplicationPauseWatch&) = delete;
    ApplicationPauseWatch& operator=(const ApplicationPauseWatch&) = delete;

    // Called with every change from now on until removed; returns the id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    bool paused() const { return paused_; }

    void BeginFrame() override;

private:
    static int OnEvent(void* self, SDL_Event* event);

    std::mutex mutex_;
    std::vector<bool> changes_;  // heard and not yet told, oldest first
    std::vector<std::pair<int, Listener>> listeners_;
    int lastListener_ = 0;
    bool paused_ = false;
};

}  // namespace engine
