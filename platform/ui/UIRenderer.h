#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Sprite.h"

namespace engine {

class UIMesh;

// Draws the interface over the 3D scene: every frame (and every screenshot)
// the renderer's overlay lays the canvases out, collects their quads and
// draws them with one small textured shader. GPU objects are made in the
// current GL context on first use and again if the context changes; with no
// canvas on screen nothing touches the GPU.
class UIRenderer {
public:
    // This frame's quads of every active canvas on a screen of that size
    // (pixels); the part that needs no GPU, so headless tests can read it.
    static void BuildMesh(glm::vec2 screenPixels, UIMesh& mesh);
    // Draws the interface into the bound framebuffer (the overlay's job).
    static void Draw(int widthPx, int heightPx);
    // A sprite's texture is no longer needed; it is deleted at the next draw in its context.
    static void ReleaseTexture(const Sprite::GpuTexture& texture);
};

}  // namespace engine
