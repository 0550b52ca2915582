// A scene file's text, loaded as the game loads a scene: built against the
// game's own prefabs, then activated in a headless world and run for a frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Start();
    engine::ModelMeshes::RegisterAll();
    FuzzWorld::Fresh();
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::SceneBuilder::BuildJson(text, "fuzz.json", built, errors)) return 0;
    engine::World& world = engine::World::Get();
    engine::PhysicsWorld::Get();
    const int scene = world.NewSceneId();
    world.SetActiveSceneId(scene);
    engine::SceneBuilder::Activate(std::move(built), scene);
    world.Frame(1.0f / 60.0f);
    // Emptied now rather than by the next input: the last input's objects must not outlive the
    // registries they are listed in when the process exits.
    world.Reset();
    return 0;
}
