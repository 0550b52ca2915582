#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crashtest {

// What the program was asked to do.
struct CommandLine {
    bool headless = false;
    bool validate = false;
    bool listScenes = false;
    bool listCars = false;
    bool fullscreen = false;
    bool help = false;
    bool verbose = false;     // the log's lines on the terminal as well as in the log file
    std::string scene;        // empty: build index 0
    std::string car;          // stored as the chosen car before the scene loads
    std::string prefsPath;    // empty: the default file in the user's data folder
    std::string scriptPath;
    std::string assetsDir;
    std::string orientation;  // "landscape" or "portrait"
    std::string replayPath;   // a saved crash replay to play in the scene it was recorded in
    std::string exportDir;    // with replayPath: write its frames here as PNG files, then quit
    float exportFps = 30.0f;  // frames a second of the replay's time that are written
    std::optional<uint32_t> seed;
    int screenWidth = 0;      // 0: the window's own size
    int screenHeight = 0;
    float frameStep = 1.0f / 60.0f;  // headless seconds per frame
    long maxFrames = -1;             // headless: stop after this many frames (-1: no limit)

    // Parses argv; false with error set on a bad option.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace crashtest
