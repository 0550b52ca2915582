/*
 * Keeps two name-to-function tables, filled at registration and searched by name, and turns script
 * words into numbers strictly. Each table is built on first use, so registering works even during
 * static initialization. Nothing here locks.
 */
#include "platform/core/ScriptCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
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

// The pointer stays valid as other names are added, since map nodes do not move; registering the
// same name again replaces the function behind it.
const ScriptCommands::Command* ScriptCommands::FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

const ScriptCommands::Condition* ScriptCommands::FindCondition(const std::string& name) {
    auto it = Conditions().find(name);
    return it == Conditions().end() ? nullptr : &it->second;
}

// The whole word must be read: a word may hold a NUL byte, where the C
// functions would stop and take what came before it.
bool ScriptCommands::ParseNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // "2.5x" fails because the end stops at the x, and 1e309 because it reads as infinity; value
    // is overwritten even then.
    return end == word.c_str() + word.size() && std::isfinite(value);
}

bool ScriptCommands::ParseWholeNumber(const std::string& word, long long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 10);
    return end == word.c_str() + word.size() && errno != ERANGE;
}

}  // namespace engine
