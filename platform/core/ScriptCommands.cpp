/*
 * Keeps two separate name-to-function tables, one for commands and one for conditions, each built
 * on first use so that registration also works from another file's static initialisers;
 * registering a name again replaces its function.
 */
#include "platform/core/ScriptCommands.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, ScriptCommands::Command>& Commands() {
    static std::map<std::string, ScriptCommands::Command> commands;
    return commands;
}

std::map<std::string, ScriptCommands::Condition>& Conditions() {
    static std::map<std::string, ScriptCommands::Condition> conditions;
    return conditions;
}

}  // namespace

void ScriptCommands::AddCommand(const std::string& name, Command command) { Commands()[name] = std::move(command); }

void ScriptCommands::AddCondition(const std::string& name, Condition condition) {
    Conditions()[name] = std::move(condition);
}

// The pointer stays valid while further names are added, because map nodes do not move; an unknown
// name gives null.
const ScriptCommands::Command* ScriptCommands::FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

const ScriptCommands::Condition* ScriptCommands::FindCondition(const std::string& name) {
    auto it = Conditions().find(name);
    return it == Conditions().end() ? nullptr : &it->second;
}

}  // namespace engine
