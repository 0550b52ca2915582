/*
 * Gives a fuzz target the same starting point for each input. Start sets the process up once, and
 * Fresh brings the world, input, log and random numbers back to a fixed state. A target that needs
 * a file calls WriteScratch, which empties the scratch folder through ScratchFolder and then
 * writes into it. The paths hang off ProcessFolder, whose name carries the process id, so fuzzers
 * running side by side do not overwrite each other's files.
 */
#include "FuzzWorld.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// This process's own folder under the system's temporary folder, removed at exit.
const std::filesystem::path& ProcessFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("crashtest-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ProcessFolder(), ec);
        });
        return made;
    }();
    return folder;
}

}  // namespace

void FuzzWorld::Start() {
    // As the initialiser of a function-local static, the lambda runs on the first call only, so
    // targets can call Start for every input.
    static const bool started = [] {
        // No display and no sound card, whatever the shell that runs the fuzzer has.
        setenv("SDL_VIDEODRIVER", "none", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        // The game's data and state folders (analytics, a log) stay inside this process's folder.
        setenv("XDG_DATA_HOME", (ProcessFolder() / "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (ProcessFolder() / "state").c_str(), 1);
        engine::Log::SetEcho(false);
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::Settings::Load(engine::AppPaths::Asset("settings.json"));
        engine::Application::SetHeadless(true);
        engine::PlayerPrefs::Open(":memory:");
        return true;
    }();
    (void)started;
}

void FuzzWorld::Fresh() {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Log::Clear();
    // A fixed seed lets an input that failed draw the same random numbers when it is replayed.
    engine::Random::Seed(7);
}

std::filesystem::path FuzzWorld::ScratchFolder() {
    const std::filesystem::path folder = ProcessFolder() / "input";
    std::error_code ec;
    // A failed removal is ignored here, while create_directories below takes no error code and
    // throws.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string FuzzWorld::WriteScratch(const std::string& name, std::string_view bytes) {
    // ScratchFolder empties the folder on each call, so only the file written last is there; a
    // second call deletes the first call's file.
    const std::string path = (ScratchFolder() / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}
