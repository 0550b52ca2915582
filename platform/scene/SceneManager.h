#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/scene/SceneBuilder.h"

namespace engine {

// A scene load under way. The scene is read and built in the frames after the
// request; it then waits with progress 0.9 until activation is allowed, and
// activates at the end of that frame (isDone, progress 1). A scene whose file
// is broken ends the load with failed set and leaves the current scene running.
struct AsyncLoad {
    std::string sceneName;
    int buildIndex = -1;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

// The build list (assets/build.json) and the loading of its scenes: which
// scene is active, by name and build index, and moving from one to the next.
class SceneManager : public EngineSystem {
public:
    // The scene manager of the world; added to it on first use.
    static SceneManager& Get();

    // Reads {"scenes": ["start", "menu", ...]}; scene NAME is assets/scenes/NAME.json.
    bool LoadBuildList(const std::string& path, std::vector<std::string>& errors);
    // Replaces the build list: names and their files (tests).
    void SetBuildList(std::vector<std::pair<std::string, std::string>> scenes);
    const std::vector<std::string>& buildList() const { return names_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when not in the build
    std::string ScenePath(int buildIndex) const;

    // Loads at once, replacing the loaded scene; false (logged) when the name
    // is not in the build or the file is broken, and the current scene stays.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);

    // Starts an asynchronous load; nullptr (logged) when no scene of the build
    // has that name or index.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    bool loading() const { return pending_ != nullptr; }

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }

    // Builds every scene of the build list, then every prefab none of them
    // instances, without activating any; returns every error.
    std::vector<std::string> ValidateAll() const;

    SystemOrder order() const override { return SystemOrder::Scenes; }
    void EndFrame() override;
    void OnWorldReset() override;

private:
    bool Activate(const std::string& name, int index, BuiltObjects&& built);

    std::vector<std::string> names_;
    std::vector<std::string> paths_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::shared_ptr<AsyncLoad> pending_;
    BuiltObjects staged_;
    bool staged_ready_ = false;
};

}  // namespace engine
