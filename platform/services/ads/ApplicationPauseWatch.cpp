/*
 * Turns SDL's background and window events into one notice per real change. OnEvent may run on
 * another thread, so it only appends to changes_ under mutex_; BeginFrame takes the list, updates
 * paused_ and raises changed. SDL holds a raw pointer to the watch, so the destructor removes the
 * same function and pointer that the constructor added.
 */
#include "platform/services/ads/ApplicationPauseWatch.h"

#include <SDL2/SDL.h>

#include "platform/core/World.h"

namespace engine {

ApplicationPauseWatch& ApplicationPauseWatch::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<ApplicationPauseWatch>()) return *existing;
    auto made = std::make_unique<ApplicationPauseWatch>();
    ApplicationPauseWatch* watch = made.get();
    world.AddSystem(std::move(made));
    return *watch;
}

ApplicationPauseWatch::ApplicationPauseWatch() { SDL_AddEventWatch(&ApplicationPauseWatch::OnEvent, this); }

ApplicationPauseWatch::~ApplicationPauseWatch() { SDL_DelEventWatch(&ApplicationPauseWatch::OnEvent, this); }

int ApplicationPauseWatch::OnEvent(void* self, SDL_Event* event) {
    // -1 marks an event that says nothing about pausing and is not queued.
    int change = -1;
    if (event->type == SDL_APP_WILLENTERBACKGROUND) change = 1;
    else if (event->type == SDL_APP_DIDENTERFOREGROUND) change = 0;
    else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_MINIMIZED) change = 1;
    else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_RESTORED) change = 0;
    if (change >= 0) {
        auto* watch = static_cast<ApplicationPauseWatch*>(self);
        // Phones send the background events from the system's own thread.
        std::lock_guard lock(watch->mutex_);
        watch->changes_.push_back(change == 1);
    }
    return 1;
}

void ApplicationPauseWatch::BeginFrame() {
    std::vector<bool> heard;
    {
        // Held only for the swap, so subscribers run without the mutex and new events can be
        // queued meanwhile.
        std::lock_guard lock(mutex_);
        heard.swap(changes_);
    }
    for (bool paused : heard) {
        // A window restored from full size sends "restored" without having been minimised.
        if (paused == paused_) continue;
        paused_ = paused;
        changed.Raise(paused);
    }
}

}  // namespace engine
