// An automation script, run as the game's frame loop runs one: each frame
// its commands step, then the headless world advances, for a bounded number
// of frames. The game's build list is there, so that "load" loads real scenes.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "app/runner/BuiltinScriptCommands.h"
#include "app/runner/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

// A second of frames: enough for short waits and a scene load, and few
// enough that a script in a crash scene runs a few times a second under the
// sanitizers. A script that waits longer is cut off there.
constexpr int kMaxFrames = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        FuzzWorld::Start();
        crashtest::RegisterBuiltinScriptCommands();
        // A screenshot would be written wherever the script says: a fuzzed
        // script could put one anywhere on the disk.
        engine::ScriptCommands::AddCommand("screenshot", [](const std::vector<std::string>&) -> std::string {
            return "screenshots are not taken while fuzzing";
        });
        engine::ModelMeshes::RegisterAll();
        // The dumps write to standard output; libFuzzer reports on standard error.
        std::cout.setstate(std::ios::failbit);
        return true;
    }();
    (void)registered;
    FuzzWorld::Fresh();
    engine::Application::ResetQuit();
    engine::PlayerPrefs::DeleteAll();
    std::vector<std::string> errors;
    engine::SceneManager::Get().LoadBuildList(engine::AppPaths::Asset("build.json"), errors);
    engine::InputSystem::Install();
    engine::PhysicsWorld::Get();

    crashtest::ScriptRunner script;
    script.output = [](const std::string&) {};
    script.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    engine::World& world = engine::World::Get();
    for (int frame = 0; frame < kMaxFrames && !engine::Application::quitRequested(); ++frame) {
        script.Step();
        if (script.finished()) break;
        world.Frame(engine::Application::headlessFrameStep());
    }
    // Emptied now rather than by the next input: the last input's objects must not outlive the
    // registries they are listed in when the process exits.
    world.Reset();
    return 0;
}
