#pragma once

#include <string>

namespace engine {

// An off-screen framebuffer with an RGBA8 colour buffer and a depth buffer.
// Needs a current GL context.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers that size (pixels), keeping them when the size is the
    // same; false with error when the driver refuses.
    bool Resize(int width, int height, std::string& error);
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Release();

private:
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
