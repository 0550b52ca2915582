#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's diagnostics: plain lines with no levels. Each line goes to stderr,
// to the log file in the user's state folder (once one is opened) and to an
// in-memory capture that tests read.
class Log {
public:
    static void Line(std::string_view text);

    // Opens (appending) the log file; a failure is reported once on stderr.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    // Turns the stderr echo off (benchmarks) or on.
    static void SetEcho(bool echo);

    // The captured lines since the last Clear().
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view fragment);
    static void Clear();
};

}  // namespace engine
