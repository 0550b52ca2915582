#pragma once

#include <cstddef>

#include "platform/core/EngineSystem.h"

namespace engine {

// Keeps the game's resident memory close to what it uses, scene after scene.
// Left alone, the C library keeps every page it was ever given: the blocks of
// a busy scene, scattered among ones that live on (log lines, caches), hold
// the heap at the highest any scene took it to, and every new high stays.
// So large blocks get pages of their own at a fixed threshold (the library
// otherwise raises it each time a large block is freed, and later large
// blocks go into the shared heap), and at the end of the frame where a scene
// was left, the free pages of the heap go back to the system.
class SteadyHeap : public EngineSystem {
public:
    // Blocks of this size and larger (a scene's meshes, sound buffers and
    // physics arrays) get pages of their own, given back as soon as they are freed.
    static constexpr size_t kOwnPagesBytes = 128 * 1024;

    // Sets the threshold and adds the system to the world; once, at the start of the game.
    static void Install();

    SystemOrder order() const override { return SystemOrder::Heap; }
    void EndFrame() override;

private:
    int sceneId_ = -1;  // the active scene at the last end of a frame
};

}  // namespace engine
