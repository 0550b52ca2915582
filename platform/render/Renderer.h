#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Subscription.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/Image.h"

namespace engine {

struct RendererGpu;

// The forward renderer: every frame it draws the active camera's view (sky,
// shadowed sun, point lights, meshes, particles) into the window, then the
// overlays. Screenshots draw the same frame off screen.
class Renderer : public EngineSystem {
public:
    // Draws over the 3D scene (the user interface), given the target size in
    // pixels. Overlays run in the order added, every frame and screenshot,
    // with the GL context current, the target framebuffer bound (never bind
    // framebuffer 0 yourself), the viewport covering it and GL's default state
    // (no depth test, culling or blending; no program, vertex array or texture bound).
    using Overlay = std::function<void(int widthPx, int heightPx)>;
    // Draws the overlay until the returned subscription ends; overlays outlive World::Reset.
    [[nodiscard]] static Subscription AddOverlay(Overlay overlay);

    // The world's renderer, added to the world when it has none.
    static Renderer& Install();

    // Draws one frame at that size (pixels) into an image. Needs a current
    // context (Display::EnsureContext); false with error when drawing fails.
    bool Capture(int width, int height, Image& out, std::string& error);
    // Writes a PNG of what the player sees at the screen's size, in a window or
    // headless; returns "" or the error (the script command "screenshot FILE").
    static std::string Screenshot(const std::string& path);

    // What the last frame drew.
    struct FrameStats {
        int drawCalls = 0;
        long triangles = 0;
        int particles = 0;
        int shadowCasters = 0;  // 0 when the sun casts no shadow
        int sceneWidth = 0;     // pixels the 3D scene was drawn at (the quality level's resolution)
        int sceneHeight = 0;
        bool bloom = false;     // the camera's bloom ran over the scene
    };
    const FrameStats& lastFrame() const { return stats_; }
    // The GPU copies of meshes (nullptr before the first frame drawn).
    const GpuMeshCache* meshCache() const;

    // Frees everything on the GPU while its context is still current; the next
    // frame builds it again (in whatever context is current then).
    void ReleaseGpu();

    Renderer();
    ~Renderer() override;
    SystemOrder order() const override { return SystemOrder::Renderer; }
    void Render() override;
    void OnWorldReset() override;

private:
    // Builds the shaders and buffers on first use; false with error when the driver refuses them.
    bool EnsureGpu(std::string& error);
    bool DrawFrame(unsigned targetFramebuffer, int width, int height, std::string& error);

    std::unique_ptr<RendererGpu> gpu_;
    FrameStats stats_;
    std::string reportedError_;  // the last drawing error logged, so that it is logged once
};

}  // namespace engine
