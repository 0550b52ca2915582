#pragma once

namespace crashtest {

// Registers the automation commands and conditions of the engine core, the
// scenes and the preferences: active, inactive, scene and pref conditions;
// set pref, load, dump prefs and dump objects.
void RegisterBuiltinScriptCommands();

}  // namespace crashtest
