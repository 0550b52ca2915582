/*
 * Picks the scene to load by the current one's name: "angar" leads to "menu", others to "angar 1".
 */
#include "driving/ViydiPlz.h"

#include "platform/scene/TypeRegistry.h"
#include "state/SceneLoader.h"

REGISTER_COMPONENT(ViydiPlz) { type.Method("VihodVGarazh", &ViydiPlz::VihodVGarazh); }

void ViydiPlz::VihodVGarazh() {
    SceneLoader* loader = SceneLoader::Instance;
    if (!loader) return;
    loader->LoadLevelByName(loader->GetCurrSceneName() == "angar" ? "menu" : "angar 1");
}
