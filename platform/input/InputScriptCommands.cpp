// The automation script's keyboard: "key down NAME" and "key up NAME".

#include <string>
#include <vector>

#include "platform/core/ScriptCommands.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

// Serves both commands: the captured direction picks the word in the usage text and the change
// that InjectKey queues.
ScriptCommands::Command KeyCommand(bool down) {
    return [down](const std::vector<std::string>& args) -> std::string {
        const std::string usage = std::string("usage: key ") + (down ? "down" : "up") + " NAME";
        if (args.size() != 1) return usage;
        if (!Input::InjectKey(args[0], down)) {
            return "unknown key '" + args[0] + "' (names like R, Space, LeftShift, Escape, F11, UpArrow)";
        }
        return "";
    };
}

// The initialiser runs the lambda at static initialisation, which registers both commands without
// a call from elsewhere; nothing reads the bool.
[[maybe_unused]] const bool registered = [] {
    ScriptCommands::AddCommand("key down", KeyCommand(true));
    ScriptCommands::AddCommand("key up", KeyCommand(false));
    return true;
}();

}  // namespace
}  // namespace engine
