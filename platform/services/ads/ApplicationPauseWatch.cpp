/*
 * Turns SDL's background and window events into one paused state that the game can follow on its
 * main thread. OnEvent may run on any thread and only adds to changes_ under the mutex; BeginFrame
 * takes the list, drops repeats and calls the listeners. The listener list and paused_ have no
 * lock, so they belong to the main thread.
 */
#include "platform/services/ads/ApplicationPauseWatch.h"

#include <algorithm>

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

// SDL finds a watch by its function and its pointer together, so both must match the
// constructor's; otherwise SDL would go on calling with a destroyed object.
ApplicationPauseWatch::~ApplicationPauseWatch() { SDL_DelEventWatch(&ApplicationPauseWatch::OnEvent, this); }

int ApplicationPauseWatch::OnEvent(void* self, SDL_Event* event) {
    // -1 marks an event that says nothing about the background, and it leaves the list untouched.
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

int ApplicationPauseWatch::AddListener(Listener listener) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void ApplicationPauseWatch::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ApplicationPauseWatch::BeginFrame() {
    std::vector<bool> heard;
    {
        // Held for the swap alone, so listeners run unlocked and an event arriving meanwhile can
        // still be queued.
        std::lock_guard lock(mutex_);
        heard.swap(changes_);
    }
    for (bool paused : heard) {
        // A window restored from full size sends "restored" without having been minimised.
        if (paused == paused_) continue;
        paused_ = paused;
        // A listener may remove itself or another one while it is told.
        std::vector<int> ids;
        for (const auto& entry : listeners_) ids.push_back(entry.first);
        for (int id : ids) {
            // Looked up afresh for each id, since an earlier listener may have removed this one or
            // moved the entries.
            const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
            if (it == listeners_.end()) continue;
            // Copied because a listener that removes itself would otherwise destroy the function
            // while it is running.
            const Listener listener = it->second;
            listener(paused);
        }
    }
}

}  // namespace engine
