/*
 * Captures the world after each physics step, stamped with game time.
 */
#include "round/ReplayRecorder.h"

#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<ReplayRecorder> ReplayRecorder::Instance;

REGISTER_COMPONENT(ReplayRecorder) {}

void ReplayRecorder::Awake() { Instance = this; }

void ReplayRecorder::AfterPhysicsStep() {
    // Filled once; later steps keep the name already set.
    if (replay_.scene.empty()) replay_.scene = engine::SceneManager::Get().activeSceneName();
    replay_.Capture(engine::Time::time());
}
