#include "platform/core/SteadyHeap.h"

#include <malloc.h>

#include <memory>

#include "platform/core/World.h"

namespace engine {

void SteadyHeap::Install() {
    // A fixed threshold also turns off the library's moving of it. An allocator
    // of its own (the sanitizers') refuses it and keeps its memory its own way.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesBytes));
    World& world = World::Get();
    if (!world.GetSystem<SteadyHeap>()) world.AddSystem(std::make_unique<SteadyHeap>());
}

void SteadyHeap::EndFrame() {
    const int active = World::Get().activeSceneId();
    if (active == sceneId_) return;
    sceneId_ = active;
    // The scene left is freed by now (scenes change earlier in the end of the frame).
    malloc_trim(0);
}

}  // namespace engine
