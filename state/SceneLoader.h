#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/UIImage.h"

namespace engine {
struct AsyncLoad;
}

// Moves between scenes: loads the next one in the background behind a loading
// panel with a fill bar, and drops a second request while one runs. The start
// scene's loader survives scene changes and loads build index 1.
class SceneLoader : public engine::Component {
public:
    int SceneID = 0;            // build index of the scene to load next
    std::string SceneName;      // name of the scene to load next
    engine::Ref<engine::UIImage> loadImg;  // the progress bar, fill 0 to 1
    engine::Ref<engine::Object> LoadPanel;
    // The last loader created; callers go through it.
    static engine::Ref<SceneLoader> Instance;
    bool Busy = false;

    // The name of the active scene.
    std::string GetCurrSceneName() const;
    // Loads a scene by name; an empty name reloads the active scene. Ignored while Busy.
    void LoadLevelByName(const std::string& sceneName);
    // Loads a scene by build index. Ignored while Busy.
    void LoadLevelByID(int sceneID);
    void LoadNextScene();
    void LoadPreviousScene();

    void Awake() override;
    void Start() override;

private:
    enum class Target { ByName, ByIndex };
    engine::Sequence Loading(Target target);
    engine::Sequence Progress();
    void EndLoading();
    void ShowHiddenCanvases();
    void SetBar(float fill);

    engine::SequenceHandle progress_ = 0;
    // The canvases a load by name hid; shown again when that load fails.
    std::vector<engine::Ref<engine::Object>> hiddenCanvases_;
};
