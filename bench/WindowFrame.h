#pragma once

#include <chrono>

#include "platform/core/World.h"
#include "platform/render/Gl.h"

// One frame of the world in a real window, in milliseconds, the GPU's work
// counted in the frame it belongs to.
inline double TimedWindowFrame(float seconds = 1.0f / 60.0f) {
    const auto start = std::chrono::steady_clock::now();
    engine::World::Get().Frame(seconds);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
