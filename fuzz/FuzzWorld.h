#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target starts an input from: an empty headless world, a
// quiet and empty log, and, for a target that must hand its input over as a
// file, a scratch folder of its own.
class FuzzWorld {
public:
    // Once per process: headless, no log echo, the game's own assets, no
    // window and no audio device, the preferences in memory and the game's
    // data and state folders in a temporary folder of this process, removed
    // at exit.
    static void Start();
    // Before each input: the world emptied and the log cleared, so that a long
    // run does not grow with the lines of earlier inputs.
    static void Fresh();
    // A folder in this process's temporary folder, emptied.
    static std::filesystem::path ScratchFolder();
    // Writes bytes to a file in the scratch folder and returns its path.
    static std::string WriteScratch(const std::string& name, std::string_view bytes);
};
