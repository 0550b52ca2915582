#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The game's own assets seen from folder/assets, every file and folder linked
// to the real one except those given here, which are written with the text
// given instead (a build list of a test's own, settings with a test address).
// Returns the new assets folder.
inline std::string GameAssetsWith(const std::filesystem::path& folder,
                                  const std::map<std::string, std::string>& ownFiles) {
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(CRASHTEST_ASSETS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!ownFiles.contains(name)) std::filesystem::create_symlink(entry.path(), assets / name);
    }
    for (const auto& [name, text] : ownFiles) std::ofstream(assets / name) << text;
    return assets.string();
}

// The game's settings.json with the remote settings fetched from url, for GameAssetsWith.
inline std::string GameSettingsWithRemote(const std::string& url) {
    std::ifstream file(std::string(CRASHTEST_ASSETS_DIR) + "/settings.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, true, true);
    settings["remoteSettings"]["url"] = url;
    return settings.dump();
}
