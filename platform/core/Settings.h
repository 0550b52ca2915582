#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The build settings of assets/settings.json (comments allowed): company and
// product names, addresses, ad identifiers, the physics layer matrix and the
// tuning of the engine's services. A missing or broken file is reported once
// and every read gets its default.
class Settings {
public:
    // Reads the file; returns false (and keeps defaults) when it cannot.
    static bool Load(const std::string& path);
    static const nlohmann::json& All();
    // The value at a JSON pointer ("/ads/video/ready") or the default when it
    // is absent or of another type.
    static std::string GetString(const std::string& pointer, const std::string& fallback);
    static double GetNumber(const std::string& pointer, double fallback);
    static bool GetBool(const std::string& pointer, bool fallback);
    // Replaces one value in memory (tests, --set).
    static void Set(const std::string& pointer, nlohmann::json value);
};

// Where the game keeps its files, and where its assets are.
class AppPaths {
public:
    static std::string assetsDir();
    static void SetAssetsDir(const std::string& dir);
    static std::string Asset(const std::string& relative);  // assetsDir()/relative
    // $XDG_DATA_HOME/<company>/<product> (~/.local/share/...), created on demand.
    static std::string dataDir();
    // $XDG_STATE_HOME/<company>/<product> (~/.local/state/...), created on demand.
    static std::string stateDir();
    static std::string companyName();
    static std::string productName();
};

}  // namespace engine
