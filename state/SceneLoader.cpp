/*
 * Runs one scene load at a time. A request sets Busy, records the target in SceneName or SceneID
 * and starts Loading, which asks for the scene, holds back its activation until the progress
 * passes 0.8 and finishes through EndLoading. Meanwhile Progress moves the bar on its own timer,
 * independent of the real progress. A load by name also hides the tagged canvases and remembers
 * them in case it fails.
 */
#include "state/SceneLoader.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<SceneLoader> SceneLoader::Instance;

REGISTER_COMPONENT(SceneLoader) {
    type.Field("SceneID", &SceneLoader::SceneID)
        .Field("SceneName", &SceneLoader::SceneName)
        .Field("loadImg", &SceneLoader::loadImg)
        .Field("LoadPanel", &SceneLoader::LoadPanel)
        .Method("LoadLevelByName", &SceneLoader::LoadLevelByName)
        .Method("LoadLevelByID", &SceneLoader::LoadLevelByID)
        .Method("LoadNextScene", &SceneLoader::LoadNextScene)
        .Method("LoadPreviousScene", &SceneLoader::LoadPreviousScene);
}

void SceneLoader::Awake() {
    Instance = this;
    Busy = false;
}

void SceneLoader::Start() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetScreenMaySleep(false);
    const int index = engine::SceneManager::Get().activeSceneBuildIndex();
    // In a scene other than the first, the loader just records the index, resets its bar and
    // panel, and waits for a request.
    if (index != 0) {
        SceneID = index;
        SetBar(0.0f);
        if (LoadPanel) LoadPanel->SetActive(false);
        return;
    }
    // The start scene: this loader stays for the whole game and moves on to index 1.
    gameObject().DontDestroyOnLoad();
    SceneID = 1;
    SetBar(0.0f);
    if (LoadPanel) LoadPanel->SetActive(false);
    // Set by hand because Loading is started directly here, not through LoadLevelByID; a request
    // arriving meanwhile is then dropped.
    Busy = true;
    StartSequence(Loading(Target::ByIndex));
}

std::string SceneLoader::GetCurrSceneName() const { return engine::SceneManager::Get().activeSceneName(); }

void SceneLoader::LoadLevelByName(const std::string& sceneName) {
    if (Busy) return;
    Busy = true;
    // Drops references left from an earlier load, so a failure brings back just the canvases
    // hidden by this one.
    hiddenCanvases_.clear();
    for (engine::Object* canvas : engine::Object::FindGameObjectsWithTag("canvas")) {
        canvas->SetActive(false);
        hiddenCanvases_.push_back(canvas);
    }
    SetBar(0.0f);
    SceneName = sceneName.empty() ? GetCurrSceneName() : sceneName;
    StartSequence(Loading(Target::ByName));
}

// Unlike a load by name, this leaves the canvases visible.
void SceneLoader::LoadLevelByID(int sceneID) {
    if (Busy) return;
    Busy = true;
    SetBar(0.0f);
    SceneID = sceneID;
    StartSequence(Loading(Target::ByIndex));
}

// The index is not range-checked here; when LoadSceneAsync returns null for it, Loading takes its
// early exit.
void SceneLoader::LoadNextScene() { LoadLevelByID(engine::SceneManager::Get().activeSceneBuildIndex() + 1); }

void SceneLoader::LoadPreviousScene() { LoadLevelByID(engine::SceneManager::Get().activeSceneBuildIndex() - 1); }

engine::Sequence SceneLoader::Loading(Target target) {
    // A load from a paused or slowed scene runs at normal speed.
    engine::Time::SetTimeScale(1.0f);
    if (LoadPanel) LoadPanel->SetActive(true);
    progress_ = StartSequence(Progress());
    // Gives the panel a frame to appear before the scene is requested.
    co_await engine::EndOfFrame();

    engine::SceneManager& scenes = engine::SceneManager::Get();
    std::shared_ptr<engine::AsyncLoad> load =
        target == Target::ByName ? scenes.LoadSceneAsync(SceneName) : scenes.LoadSceneAsync(SceneID);
    if (!load) {
        // No such scene: the player stays here and gets the interface back.
        ShowHiddenCanvases();
        EndLoading();
        co_return;
    }
    // Keeps the new scene from taking over before the bar has been filled below.
    load->allowSceneActivation = false;
    while (true) {
        if (load->isDone) {
            if (load->failed) ShowHiddenCanvases();  // a broken scene file: the same
            EndLoading();
            co_return;
        }
        // Filling the bar also ends Progress, whose loop stops above 0.75. This loop keeps running
        // until isDone reports that the load has finished.
        if (load->progress > 0.8f) {
            SetBar(1.0f);
            load->allowSceneActivation = true;
        }
        co_await engine::EndOfFrame();
    }
}

// Adds 0.01 every 0.09 seconds, so going from 0 to 0.75 takes about 75 steps, or nearly 7 seconds.
// A quicker load jumps the bar to full; a slower one leaves it waiting near three quarters.
engine::Sequence SceneLoader::Progress() {
    while (loadImg && loadImg->fillAmount <= 0.75f) {
        SetBar(loadImg->fillAmount + 0.01f);
        co_await engine::WaitSeconds(0.09);
    }
}

void SceneLoader::ShowHiddenCanvases() {
    for (engine::Object* canvas : hiddenCanvases_) {
        if (canvas) canvas->SetActive(true);
    }
    hiddenCanvases_.clear();
}

// Progress is stopped before Busy is released, so it cannot move the bar of the next load.
void SceneLoader::EndLoading() {
    StopSequence(progress_);
    if (LoadPanel) LoadPanel->SetActive(false);
    Busy = false;
}

void SceneLoader::SetBar(float fill) {
    if (loadImg) loadImg->fillAmount = fill;
}
