/*
 * Keeps an ordered list of scenes and moves the world from one to another, either within the call
 * or spread over calls to EndFrame. Names resolve to build indexes and indexes to file paths; both
 * routes build the objects before Activate unloads the old scene, so a file that fails to build
 * leaves the running scene alone. An asynchronous load lives in pending_, shared with the caller,
 * while staged_ holds its built objects and staged_ready_ tells which step comes next. The build
 * list has to be filled first, since both routes look the scene up in it.
 */
#include "platform/scene/SceneManager.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"

namespace engine {

SceneManager& SceneManager::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<SceneManager>()) return *existing;
    auto made = std::make_unique<SceneManager>();
    // The raw pointer is taken before the move, which leaves made empty.
    SceneManager* manager = made.get();
    world.AddSystem(std::move(made));
    return *manager;
}

bool SceneManager::LoadBuildList(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    std::string error;
    if (!SceneBuilder::ParseJson(text.str(), path, j, error)) {
        errors.push_back(error);
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        errors.push_back(path + ": /: expected {\"scenes\": [NAME, ...]}");
        return false;
    }
    std::vector<std::pair<std::string, std::string>> scenes;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& name = j["scenes"][i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            errors.push_back(path + ": /scenes/" + std::to_string(i) + ": expected a scene name");
            // Goes on after a bad entry, so one run reports all of them with their positions.
            continue;
        }
        scenes.emplace_back(name.get<std::string>(), AppPaths::Asset("scenes/" + name.get<std::string>() + ".json"));
    }
    // The list is replaced only when errors is empty, so pass in an empty one: entries from an
    // earlier step also make this return false and keep the old list.
    if (!errors.empty()) return false;
    SetBuildList(std::move(scenes));
    return true;
}

// Fills names_ and paths_ in step, so one build index fits both; change them only together.
void SceneManager::SetBuildList(std::vector<std::pair<std::string, std::string>> scenes) {
    names_.clear();
    paths_.clear();
    for (auto& [name, file] : scenes) {
        names_.push_back(std::move(name));
        paths_.push_back(std::move(file));
    }
}

// With duplicate names the first one wins; later ones can be reached only by index.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// An empty string means the index is out of range: with two scenes, -1 and 2 both give one. The
// loaders rely on this check before they index names_.
std::string SceneManager::ScenePath(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < static_cast<int>(paths_.size()) ? paths_[static_cast<size_t>(buildIndex)]
                                                                          : std::string();
}

bool SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Line("scene '" + name + "' is not in the build; staying in " + activeName_);
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    const std::string path = ScenePath(buildIndex);
    if (path.empty()) {
        Log::Line("no scene at build index " + std::to_string(buildIndex) + "; staying in " + activeName_);
        return false;
    }
    BuiltObjects built;
    std::vector<std::string> errors;
    if (!SceneBuilder::BuildFile(path, built, errors)) {
        for (const auto& e : errors) Log::Line(e);
        Log::Line("scene '" + names_[static_cast<size_t>(buildIndex)] + "' failed to load; staying in " + activeName_);
        return false;
    }
    return Activate(names_[static_cast<size_t>(buildIndex)], buildIndex, std::move(built));
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Line("scene '" + name + "' is not in the build; it cannot be loaded");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (ScenePath(buildIndex).empty()) {
        Log::Line("no scene at build index " + std::to_string(buildIndex) + "; it cannot be loaded");
        return nullptr;
    }
    // The caller may still hold the replaced load, so it is marked finished and failed to let a
    // wait on isDone end.
    if (pending_) {
        // One load at a time: the newer request replaces the older.
        pending_->failed = true;
        pending_->isDone = true;
    }
    pending_ = std::make_shared<AsyncLoad>();
    pending_->sceneName = names_[static_cast<size_t>(buildIndex)];
    pending_->buildIndex = buildIndex;
    staged_ = BuiltObjects{};
    staged_ready_ = false;
    return pending_;
}

void SceneManager::EndFrame() {
    if (!pending_) return;
    // This copy keeps the load alive after pending_ is reset, for the last writes and for the name
    // passed to Activate.
    std::shared_ptr<AsyncLoad> load = pending_;
    if (!staged_ready_) {
        // The frame after the request: read and build the scene, not yet in the world.
        std::vector<std::string> errors;
        if (!SceneBuilder::BuildFile(ScenePath(load->buildIndex), staged_, errors)) {
            for (const auto& e : errors) Log::Line(e);
            Log::Line("scene '" + load->sceneName + "' failed to load; staying in " + activeName_);
            load->failed = true;
            load->isDone = true;
            pending_.reset();
            return;
        }
        staged_ready_ = true;
        load->progress = 0.9f;
        // Returns even if activation is already allowed, so progress 0.9 can be seen before a
        // later call activates.
        return;
    }
    if (!load->allowSceneActivation) return;
    // Cleared before activation, so that a load requested while the new components are being
    // created stays in pending_ instead of being wiped here.
    pending_.reset();
    staged_ready_ = false;
    Activate(load->sceneName, load->buildIndex, std::move(staged_));
    staged_ = BuiltObjects{};
    load->progress = 1.0f;
    load->isDone = true;
}

bool SceneManager::Activate(const std::string& name, int index, BuiltObjects&& built) {
    World& world = World::Get();
    const int old = world.activeSceneId();
    world.UnloadScene(old);
    const int id = world.NewSceneId();
    // The new id and name are set before the components are created, so code they run sees the new
    // scene as active and prefabs it instantiates go there.
    world.SetActiveSceneId(id);
    activeName_ = name;
    activeIndex_ = index;
    SceneBuilder::Activate(std::move(built), id);
    return true;
}

std::vector<std::string> SceneManager::ValidateAll() const {
    std::vector<std::string> errors;
    // From a fresh cache, so that what the scenes instance is known.
    SceneBuilder::ClearCache();
    for (size_t i = 0; i < paths_.size(); ++i) {
        BuiltObjects built;
        // The result is ignored because failures gather in errors, and the loop goes on to the
        // next scene.
        SceneBuilder::BuildFile(paths_[i], built, errors);
    }
    SceneBuilder::ValidateUninstancedPrefabs(errors);
    return errors;
}

// Drops only the load under way; the build list stays for later loads.
void SceneManager::OnWorldReset() {
    pending_.reset();
    staged_ = BuiltObjects{};
    staged_ready_ = false;
}

}  // namespace engine
