#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"

// The game's own build list, played with a preferences store of the
// benchmark's own, so that a run never touches the player's progress nor
// another run's. Leaving clears the world, then closes and removes the store.
class BenchGame {
public:
    explicit BenchGame(const std::string& name)
        : prefs_((std::filesystem::temp_directory_path() /
                  ("crashtest-bench-" + name + "-" + std::to_string(getpid()) + ".db")).string()) {
        std::filesystem::remove(prefs_);
        engine::PlayerPrefs::Open(prefs_);
    }
    ~BenchGame() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove(prefs_);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Loads assets/build.json; false with the errors printed.
    static bool LoadBuildList() {
        std::vector<std::string> errors;
        if (engine::SceneManager::Get().LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) return true;
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }

private:
    std::string prefs_;
};
