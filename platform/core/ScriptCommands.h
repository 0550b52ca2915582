#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The commands and conditions of the automation script, registered by the
// systems that serve them (the renderer adds "screenshot", input adds "click").
// The runner itself handles wait, frames, until and expect.
class ScriptCommands {
public:
    // A command gets the words after its name (quoted words arrive unquoted)
    // and returns "" or an error that stops the script.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    // A condition for "until NAME ARGS... TIMEOUT" and "expect NAME ARGS...":
    // whether it holds now; a malformed use sets error instead.
    using Condition = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    static void AddCommand(const std::string& name, Command command);
    static void AddCondition(const std::string& name, Condition condition);
    static const Command* FindCommand(const std::string& name);
    static const Condition* FindCondition(const std::string& name);

    // A word that is a finite number and nothing else ("2.5", "-1", "1e3");
    // false for an empty word, trailing characters, nan, inf or 1e309.
    static bool ParseNumber(const std::string& word, double& value);
    // A word that is a whole number and nothing else, within a long long.
    static bool ParseWholeNumber(const std::string& word, long long& value);
};

}  // namespace engine
