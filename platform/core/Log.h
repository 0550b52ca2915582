#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's diagnostics: plain lines with no levels. Each line goes to stderr,
// to the log file in the user's state folder (once one is opened) and to an
// in-memory capture that tests read. Both are bounded: the file rotates at
// kFileLimitBytes into FILE.1 .. FILE.kOldFiles (the oldest dropped), and the
// capture keeps the newest kCaptureLimit lines. Line() may be called from any
// thread; the rest from the main thread.
class Log {
public:
    static constexpr size_t kFileLimitBytes = 1024 * 1024;
    static constexpr int kOldFiles = 3;
    static constexpr size_t kCaptureLimit = 20000;

    static void Line(std::string_view text);

    // Opens (appending) the log file; a failure is reported once on stderr.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    // Turns the stderr echo off (benchmarks) or on.
    static void SetEcho(bool echo);

    // The captured lines since the last Clear(), oldest first; read it while no
    // other thread logs.
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view fragment);
    // Lines the capture let go to stay under its limit since the last Clear().
    static size_t droppedLines();
    static void Clear();
};

}  // namespace engine
