/*
 * Fans each line out to stderr, the log file and the in-memory capture under one mutex, so lines
 * from several threads stay whole and in the same order in all three. The state is a single lazily
 * built object. Helpers ending in Locked, and the rotation, expect the caller to hold that mutex,
 * which is not recursive, so they must not call back into the public methods.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <iostream>
#include <mutex>

#include "platform/core/FileRotation.h"
#include "platform/core/KeepNewest.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> captured;
    size_t dropped = 0;
    std::FILE* file = nullptr;
    std::string path;
    size_t fileBytes = 0;  // the size of the open file
    bool echo = true;
};

// Never destroyed: threads and destructors of other statics may still log at exit.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

void OpenLocked(LogState& s, const std::string& path) {
    s.path = path;
    s.file = std::fopen(path.c_str(), "a");
    // The null handle is kept, so later lines skip the file.
    if (!s.file) {
        std::cerr << "log file " << path << " cannot be opened; logging to stderr only\n";
        return;
    }
    // Appending may start with the position at 0, so seek to the end before asking for the size; a
    // reopened file then counts its old contents towards the limit.
    std::fseek(s.file, 0, SEEK_END);
    const long size = std::ftell(s.file);
    s.fileBytes = size > 0 ? static_cast<size_t>(size) : 0;
}

void CloseLocked(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.fileBytes = 0;
}

// FILE.2 becomes FILE.3 (the old FILE.3 goes), ..., FILE becomes FILE.1, and a new FILE starts.
void Rotate(LogState& s) {
    const std::string path = s.path;
    CloseLocked(s);
    RotateFiles(path, Log::kOldFiles);
    OpenLocked(s, path);
}

}  // namespace

void Log::Line(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::cerr << text << '\n';
    }
    // Tested before the write, so a line is never split across files and a file can pass the limit
    // by its last line.
    if (s.file && s.fileBytes >= kFileLimitBytes) Rotate(s);
    // Tested again because the reopening inside Rotate can fail.
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
        s.fileBytes += text.size() + 1;
    }
    // With 20000 lines held, 5000 go and this line becomes number 15001.
    s.dropped += KeepNewest(s.captured, kCaptureLimit);
    s.captured.emplace_back(text);
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    OpenLocked(s, path);
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const std::string& line : s.captured) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t Log::droppedLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.dropped;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
    s.dropped = 0;
}

}  // namespace engine
