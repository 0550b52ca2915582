/*
 * Holds the settings as one JSON tree in memory and derives the game's folders from it and the
 * environment. Typed reads look a pointer up in the tree and fall back when the value is absent or
 * of the wrong type. The user folders take their last two parts from the settings, so Load has to
 * come before the first request for them, or the default names are used. The tree has no lock.
 */
#include "platform/core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

nlohmann::json& Root() {
    static nlohmann::json root = nlohmann::json::object();
    return root;
}

// The environment is read once, at the first call; an empty variable counts as unset. Later
// changes come only through SetAssetsDir.
std::string& AssetsDir() {
    static std::string dir = [] {
        const char* env = std::getenv("CRASHTEST_ASSETS");
        return std::string(env && *env ? env : CRASHTEST_ASSETS_DIR);
    }();
    return dir;
}

// A malformed pointer makes the library throw, which is treated like a missing value. The result
// points into the tree, so use it before the next Load or Set.
const nlohmann::json* At(const std::string& pointer) {
    try {
        const nlohmann::json::json_pointer p(pointer);
        if (!Root().contains(p)) return nullptr;
        return &Root().at(p);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// With the XDG variable unset and HOME=/home/u, the data folder becomes /home/u/.local/share/Crash
// Test Lab/Car Crash Test under the default names. Without either variable the system's temporary
// folder is the base.
std::string UserDir(const char* xdgVar, const char* homeFallback) {
    std::string base;
    if (const char* v = std::getenv(xdgVar); v && *v) {
        base = v;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + homeFallback;
    } else {
        base = std::filesystem::temp_directory_path().string();
    }
    const std::string dir = base + "/" + AppPaths::companyName() + "/" + AppPaths::productName();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The path is returned even when creation fails, so callers still have to handle a failed
    // open.
    if (ec) Log::Line("cannot create " + dir + ": " + ec.message());
    return dir;
}

}  // namespace

bool Settings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Line("settings file " + path + " cannot be read; using defaults");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!JsonText::Parse(text.str(), path, Root(), error)) {
        Log::Line("settings file " + path + " is not valid JSON (" + error + "); using defaults");
        // Whatever the failed parse left behind is replaced by an empty object, so that every read
        // finds nothing and takes its fallback.
        Root() = nlohmann::json::object();
        return false;
    }
    return true;
}

const nlohmann::json& Settings::All() { return Root(); }

std::string Settings::GetString(const std::string& pointer, const std::string& fallback) {
    const nlohmann::json* v = At(pointer);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::GetNumber(const std::string& pointer, double fallback) {
    const nlohmann::json* v = At(pointer);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& pointer, bool fallback) {
    const nlohmann::json* v = At(pointer);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::Set(const std::string& pointer, nlohmann::json value) {
    try {
        // Missing objects along the way are created; a path that leads through a plain value, such
        // as "/a/b" where a is a number, throws and is logged.
        Root()[nlohmann::json::json_pointer(pointer)] = std::move(value);
    } catch (const std::exception& e) {
        Log::Line("setting " + pointer + " refused: " + e.what());
    }
}

std::string AppPaths::assetsDir() { return AssetsDir(); }
void AppPaths::SetAssetsDir(const std::string& dir) { AssetsDir() = dir; }
std::string AppPaths::Asset(const std::string& relative) { return AssetsDir() + "/" + relative; }
std::string AppPaths::dataDir() { return UserDir("XDG_DATA_HOME", "/.local/share"); }
std::string AppPaths::stateDir() { return UserDir("XDG_STATE_HOME", "/.local/state"); }
std::string AppPaths::companyName() { return Settings::GetString("/companyName", "Crash Test Lab"); }
std::string AppPaths::productName() { return Settings::GetString("/productName", "Car Crash Test"); }

}  // namespace engine
