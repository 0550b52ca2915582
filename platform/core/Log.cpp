/*
 * Fans each line out through one shared state, where the stderr echo and the file can each be off
 * while the in-memory capture is always filled.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> captured;
    std::FILE* file = nullptr;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr size_t kCaptureLimit = 100000;  // a runaway loop must not eat the memory

}  // namespace

void Log::Line(std::string_view text) {
    LogState& s = State();
    if (s.echo) {
        std::cerr << text << '\n';
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed on every line, so what was logged before a crash has already left the program's
        // buffer.
        std::fflush(s.file);
    }
    if (s.captured.size() >= kCaptureLimit) {
        // Drops the older half before appending: at 100000 lines the first 50000 go, and the new
        // line makes 50001.
        s.captured.erase(s.captured.begin(), s.captured.begin() + kCaptureLimit / 2);
    }
    s.captured.emplace_back(text);
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    if (!State().file) {
        std::cerr << "log file " << path << " cannot be opened; logging to stderr only\n";
    }
}

void Log::CloseFile() {
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Log::SetEcho(bool echo) { State().echo = echo; }

// The reference is to the live list, which later Line and Clear calls change.
const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) {
    for (const std::string& line : State().captured) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() { State().captured.clear(); }

}  // namespace engine
