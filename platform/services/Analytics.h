#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

// Custom events without parameters. Each is kept in memory and appended as a
// JSON line {"name": ..., "time": ...} to analytics.jsonl in the user's state
// folder; when that file cannot be written the first failure is logged and
// the events stay in memory only. Both are bounded: memory keeps the newest
// kEventLimit events, and the file rotates at kFileLimitBytes into FILE.1 ..
// FILE.kOldFiles (the oldest dropped), as the log does. Main thread only.
class Analytics : public EngineSystem {
public:
    struct Event {
        std::string name;
        std::string time;  // UTC wall clock, "2024-05-01T12:00:00.250Z"
    };

    // The analytics of the world; added to it on first use.
    static Analytics& Get();

    static constexpr size_t kEventLimit = 1000;
    // About a week of play at an hour a day in the current file.
    static constexpr size_t kFileLimitBytes = 1024 * 1024;
    static constexpr int kOldFiles = 3;

    // Records an event; an empty name is refused with a log line.
    static void CustomEvent(const std::string& name);
    // The newest events of this world (since World::Reset), oldest first.
    static const std::vector<Event>& events();
    // Events let go from memory to stay under kEventLimit in this world.
    static size_t droppedEvents();

    SystemOrder order() const override { return SystemOrder::Analytics; }

private:
    std::vector<Event> events_;
    size_t dropped_ = 0;
    std::string path_;  // the file; chosen at the first event
    size_t fileBytes_ = 0;  // the size of the file, read at the first event
    bool diskErrorLogged_ = false;
};

}  // namespace engine
