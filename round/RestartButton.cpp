/*
 * Reloads the running scene by asking the loader for its current name and loading that name again.
 */
#include "round/RestartButton.h"

#include "platform/scene/TypeRegistry.h"
#include "state/SceneLoader.h"

REGISTER_COMPONENT(RestartButton) { type.Method("RestartScene", &RestartButton::RestartScene); }

void RestartButton::RestartScene() {
    if (SceneLoader* loader = SceneLoader::Instance) loader->LoadLevelByName(loader->GetCurrSceneName());
}
