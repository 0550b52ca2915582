#pragma once

#include <cstddef>

namespace engine {

// Blocks of this size and larger (a scene's meshes, sound buffers and physics
// arrays) get pages of their own from the system, given back as soon as they
// are freed.
inline constexpr size_t kOwnPagesBytes = 128 * 1024;

// Keeps the game's resident memory close to what it uses, scene after scene.
// Left alone, the C library raises its own-pages threshold each time a large
// block is freed, so later large blocks go into the shared heap; there the
// blocks of one scene, scattered among ones that live on (log lines,
// caches), keep the heap at its highest and growing with every scene loaded.
// Call once at the start of the game, before the first scene.
void UseSteadyHeap();

}  // namespace engine
