#pragma once

#include <map>
#include <sstream>
#include <string>

// The lines "PATH<TAB>VALUE" that the script's dump commands print, for the
// paths that begin with prefix, by path (the last one wins).
inline std::map<std::string, std::string> ScriptDump(const std::string& out, const std::string& prefix) {
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && line.rfind(prefix, 0) == 0) values[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return values;
}

// A number stored in the preferences as "dump prefs" prints it ("KEY<TAB>TYPE<TAB>VALUE"); -1 when it is not there.
inline float ScriptPref(const std::string& out, const std::string& key) {
    const std::string value = ScriptDump(out, key)[key];
    return value.empty() ? -1.0f : std::stof(value.substr(value.find('\t') + 1));
}
