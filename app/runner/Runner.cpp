/*
 * Takes the program from its arguments to its exit code. RunGame parses the options, sets up
 * paths, log and random source, and loads the build list; the listing and validating modes answer
 * from there and return. A normal run then reads the replay, opens the preferences, loads the
 * script, installs the systems, opens the display and loads the first scene before RunLoop takes
 * over. The order matters: later steps use what earlier ones opened, and SessionEnd undoes it on
 * each return after the preferences are open. Exit code 2 means a bad command line, and 1 a failed
 * setup step, check or script.
 */
#include "app/runner/Runner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <random>
#include <thread>

#include "app/runner/BuiltinScriptCommands.h"
#include "app/runner/CommandLine.h"
#include "app/runner/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/SteadyHeap.h"
#include "platform/core/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/models/ModelMeshes.h"
#include "round/CrashReplay.h"
#include "round/ReplayPlayer.h"

namespace crashtest {
namespace {

// The object name of every car model: the root of each prefab in prefabs/cars.
int ListCars() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // The form with ec makes a folder that cannot be opened yield no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(engine::AppPaths::Asset("prefabs/cars"), ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting by path keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    int code = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json prefab;
        std::string error;
        // The tests depend on their order: contains needs an object, and operator[] on a non-const
        // json would insert a missing key. When the JSON parses but has the wrong shape, error is
        // still empty, which is how the next line picks its message.
        if (!engine::SceneBuilder::ParseJson(text.str(), file.string(), prefab, error) || !prefab.is_object() ||
            !prefab.contains("name") || !prefab["name"].is_string()) {
            std::cerr << (error.empty() ? file.string() + ": /name: expected the car's object name" : error) << '\n';
            // One bad prefab makes the exit code 1, but the loop goes on, so a single run reports
            // each bad file and still prints the names of the good ones.
            code = 1;
            continue;
        }
        std::cout << prefab["name"].get<std::string>() << '\n';
    }
    return code;
}

// An empty list from ValidateAll means success. Messages and the error total go to stderr, the
// success line to stdout.
int Validate() {
    const std::vector<std::string> errors = engine::SceneManager::Get().ValidateAll();
    for (const std::string& e : errors) std::cerr << e << '\n';
    const size_t count = engine::SceneManager::Get().buildList().size();
    if (!errors.empty()) {
        std::cerr << errors.size() << " error(s) in " << count << " scene(s)\n";
        return 1;
    }
    std::cout << count << " scene(s) valid\n";
    return 0;
}

bool LoadFirstScene(const CommandLine& options) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // The two calls are different overloads, one by build index and one by name. For a replay,
    // RunGame has already put the recorded scene into options.scene, so that takes the place of
    // --scene.
    return options.scene.empty() ? scenes.LoadScene(0) : scenes.LoadScene(options.scene);
}

// Runs frames until the game quits, the script ends or the frame limit is hit.
int RunLoop(const CommandLine& options, ScriptRunner* script) {
    using Clock = std::chrono::steady_clock;
    engine::World& world = engine::World::Get();
    auto last = Clock::now();
    long frames = 0;
    while (!engine::Application::quitRequested()) {
        if (script) {
            // The script steps before the frame, so what its commands change is in place when that
            // frame runs. Its end also ends the program, with 1 on failure and 0 otherwise,
            // without asking Application for an exit code.
            script->Step();
            if (script->finished()) {
                if (script->failed()) {
                    std::cerr << script->error() << '\n';
                    return 1;
                }
                return 0;
            }
        }
        // Placed after the script's step so that the script can still look at the result of the
        // last frame: with a limit of 3 it steps four times around three frames.
        if (options.maxFrames >= 0 && frames >= options.maxFrames) break;
        if (engine::Application::isHeadless()) {
            // Headless frames advance by a fixed step and never sleep, so game time does not
            // depend on the speed of the machine. At the default step, 60 frames make about one
            // second.
            world.Frame(engine::Application::headlessFrameStep());
        } else {
            const auto now = Clock::now();
            // Measured from the start of the previous frame to the start of this one, so it
            // includes the time slept below.
            const float real = std::chrono::duration<float>(now - last).count();
            last = now;
            world.Frame(real);
            const int fps = engine::Application::targetFrameRate();
            if (fps > 0) {
                // The deadline counts from the start of the frame, so the frame's own work uses up
                // part of it. At 50 fps the budget is 20 ms: after 12 ms of work the thread sleeps
                // about 8 ms, and after 25 ms sleep_until returns at once. A rate of zero or less
                // means no pacing here.
                const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(due);
            }
        }
        ++frames;
    }
    return engine::Application::exitCode();
}

// Ends the session on every way out of RunGame once the preferences are open:
// the world's objects and systems go first, while the input, the display and
// the store they talk to in their destructors still exist. Left to the exit,
// the static world would go after them.
struct SessionEnd {
    // Declaring the copy constructor below suppresses the implicit default one, so it has to be
    // requested.
    SessionEnd() = default;
    // A copy would run the teardown a second time.
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;
    ~SessionEnd() {
        engine::World::Get().Reset();
        engine::Display::Close();
        engine::PlayerPrefs::Close();
        // The log closes last so that lines written during the three steps above can still reach
        // the file.
        engine::Log::CloseFile();
    }
};

}  // namespace

int RunGame(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program, not an option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunGame(args);
}

int RunGame(const std::vector<std::string>& args) {
    CommandLine options;
    std::string error;
    if (!options.Parse(args, error)) {
        std::cerr << error << '\n' << CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    // Has to come before the Asset() lookups that follow, starting with settings.json.
    if (!options.assetsDir.empty()) engine::AppPaths::SetAssetsDir(options.assetsDir);
    engine::Settings::Load(engine::AppPaths::Asset("settings.json"));
    // The terminal stays quiet unless the player asks; the log file keeps every line.
    engine::Log::SetEcho(options.verbose);
    engine::Log::OpenFile(engine::AppPaths::stateDir() + "/crashtest.log");
    engine::Application::SetHeadless(options.headless || options.validate || options.listScenes || options.listCars);
    engine::Application::SetHeadlessFrameStep(options.frameStep);
    // Clears a quit request left by an earlier RunGame in the same process; RunLoop would
    // otherwise stop before its first frame.
    engine::Application::ResetQuit();
    // The seed is optional rather than zero by default, so --seed 0 is a real choice and not "pick
    // one at random".
    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    RegisterBuiltinScriptCommands();
    // The car and dummy meshes that scenes and prefabs name (about 10 ms).
    engine::ModelMeshes::RegisterAll();

    std::vector<std::string> buildErrors;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    if (!scenes.LoadBuildList(engine::AppPaths::Asset("build.json"), buildErrors)) {
        for (const std::string& e : buildErrors) std::cerr << e << '\n';
        return 1;
    }
    if (options.listScenes) {
        for (size_t i = 0; i < scenes.buildList().size(); ++i) std::cout << i << '\t' << scenes.buildList()[i] << '\n';
        return 0;
    }
    if (options.validate) return Validate();
    if (options.listCars) return ListCars();

    // A replay plays in the scene it was recorded in; it is read before anything opens.
    std::optional<CrashReplay> replay;
    if (!options.replayPath.empty()) {
        replay = CrashReplay::Load(options.replayPath, error);
        if (!replay) {
            std::cerr << error << '\n';
            return 1;
        }
        const auto& names = scenes.buildList();
        // Checked here so that a recording from an unknown scene is refused before a window opens.
        if (std::find(names.begin(), names.end(), replay->scene) == names.end()) {
            std::cerr << options.replayPath << ": recorded in '" << replay->scene << "', which is not a scene of the game\n";
            return 1;
        }
        std::error_code ec;
        // create_directories returns false both on failure and when the folder already exists;
        // only the first sets ec, so both are tested.
        if (!options.exportDir.empty() && !std::filesystem::create_directories(options.exportDir, ec) && ec) {
            std::cerr << "--export: cannot make " << options.exportDir << ": " << ec.message() << '\n';
            return 1;
        }
        options.scene = replay->scene;
    }

    engine::PlayerPrefs::Open(options.prefsPath);
    // Locals are destroyed in reverse order, so the script, declared below, is gone before this
    // teardown runs. Returns above this line have no session to end.
    const SessionEnd end;
    if (!options.car.empty()) engine::PlayerPrefs::SetString("carName", options.car);

    ScriptRunner script;
    // Loading splits the whole script into words, so an unterminated quote is reported before the
    // display opens. Unknown commands show up only when their line runs.
    if (!options.scriptPath.empty() && !script.LoadFile(options.scriptPath)) {
        std::cerr << script.error() << '\n';
        return 1;
    }
    // The systems the game needs from its first frame; the frame calls them in
    // SystemOrder, whatever the order here.
    engine::InputSystem::Install();
    engine::AudioSystem::Install();
    engine::SteadyHeap::Install();
    engine::PhysicsWorld::Get();
    engine::DisplayOptions display;
    display.headless = engine::Application::isHeadless();
    display.fullscreen = options.fullscreen;
    // Testing the width is enough: Parse sets both sizes together and only when both are positive.
    if (options.screenWidth > 0) {
        display.width = options.screenWidth;
        display.height = options.screenHeight;
    }
    if (!options.orientation.empty()) display.orientation = options.orientation;
    if (!engine::Display::Open(display, error)) {
        std::cerr << "the window cannot be opened: " << error << "\n(try --headless)\n";
        return 1;
    }
    if (options.screenWidth > 0) engine::Screen::Override(options.screenWidth, options.screenHeight);
    engine::EventSystem::Install();
    engine::RemoteSettings::FetchAtStart();
    if (!LoadFirstScene(options)) {
        std::cerr << "the first scene " << (options.scene.empty() ? "of the build" : "'" + options.scene + "'")
                  << " could not be loaded\n";
        return 1;
    }
    if (replay) {
        // An empty string means success. The replay is moved out here, so it must not be read
        // afterwards.
        const std::string why = ReplayPlayer::Open({std::move(*replay), options.exportDir, options.exportFps});
        if (!why.empty()) {
            std::cerr << options.replayPath << ": " << why << '\n';
            return 1;
        }
    }
    // Without a script the loop gets null. An empty ScriptRunner would finish on its first step
    // and end the game before a frame.
    return RunLoop(options, options.scriptPath.empty() ? nullptr : &script);
}

}  // namespace crashtest
