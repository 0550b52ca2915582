/*
 * Owns an off-screen framebuffer and its two renderbuffers. Resize frees the old buffers before
 * making new ones, and a failed attempt leaves the target empty, so the next call starts afresh.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Gl.h"

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

bool RenderTarget::Resize(int width, int height, std::string& error) {
    // Lets callers ask for their size each frame without rebuilding anything.
    if (framebuffer_ && width == width_ && height == height_) return true;
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Stays bound after a successful rebuild, whereas the early return above binds nothing;
    // callers must bind what they need.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete (status " +
                std::to_string(status) + ")";
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and force the next Resize to build.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
