/*
 * Records named events in memory and as JSON lines in a file. CustomEvent does the work in order:
 * trim the list, stamp and store the event, rotate the file if it is full, then append the line.
 * The path and byte count are set up by the first event and kept in the world's Analytics
 * instance, so later events need not ask the file system for the size.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/FileRotation.h"
#include "platform/core/KeepNewest.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace engine {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part below a second, which strftime cannot print: 1714564800250 ms leaves 250, written
    // as ".250Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(text) + fraction;
}

}  // namespace

Analytics& Analytics::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<Analytics>()) return *existing;
    auto made = std::make_unique<Analytics>();
    Analytics* analytics = made.get();
    world.AddSystem(std::move(made));
    return *analytics;
}

void Analytics::CustomEvent(const std::string& name) {
    if (name.empty()) {
        Log::Line("[Analytics] an event without a name is not recorded");
        return;
    }
    Analytics& self = Get();
    self.dropped_ += KeepNewest(self.events_, kEventLimit);
    self.events_.push_back({name, UtcNow()});
    // A file left by an earlier run counts towards the limit; if its size cannot be read, for
    // instance because it does not exist yet, counting starts at 0.
    if (self.path_.empty()) {
        self.path_ = AppPaths::stateDir() + "/analytics.jsonl";
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(self.path_, ec);
        self.fileBytes_ = ec ? 0 : static_cast<size_t>(size);
    }
    // Checked before writing, so the file may pass the limit by part of one line: at 1048500 bytes
    // a 90-byte line still goes in, and the next event rotates.
    if (self.fileBytes_ >= kFileLimitBytes) {
        RotateFiles(self.path_, kOldFiles);
        self.fileBytes_ = 0;
    }

    const nlohmann::json line = {{"name", name}, {"time", self.events_.back().time}};
    // Names come from game code; a byte that is not UTF-8 must not stop the line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::ofstream out(self.path_, std::ios::app);
    out << text;
    // Flushing brings a write error into the stream state before it is tested below.
    out.flush();
    if (out) self.fileBytes_ += text.size();
    if (!out && !self.diskErrorLogged_) {
        self.diskErrorLogged_ = true;
        Log::Line("[Analytics] cannot write " + self.path_ + "; events are kept in memory only");
    }
}

const std::vector<Analytics::Event>& Analytics::events() { return Get().events_; }

size_t Analytics::droppedEvents() { return Get().dropped_; }

}  // namespace engine
