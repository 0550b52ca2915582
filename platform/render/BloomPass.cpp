/*
 * Apply drives the whole pass: it gets the shaders and buffers ready, shrinks the scene into
 * texture 0, blurs that sideways into texture 2 and upright into texture 1, then draws texture 1
 * over the scene. A failure while getting ready returns before the scene is touched. Depth test
 * and culling stay off afterwards, so whatever draws next must set its own.
 */
#include "platform/render/BloomPass.h"

#include <algorithm>

#include "platform/render/Bloom.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderSources.h"

namespace engine {

namespace src = shader_sources;

namespace {
constexpr int kDownscale = 4;  // the glow's buffers against the scene, each way
}  // namespace

BloomPass::~BloomPass() { Release(); }

bool BloomPass::Build(std::string& error) {
    if (blur_.valid()) return true;
    return blur_.Build("bloom blur", src::kFullScreenVertex, src::kBloomBlurFragment, error) &&
           combine_.Build("bloom combine", src::kFullScreenVertex, src::kBloomCombineFragment, error);
}

// The size is that of the small textures, not of the scene. Asking for the same size again keeps
// the buffers; another size makes all three anew.
bool BloomPass::Resize(int width, int height, std::string& error) {
    if (framebuffers_[0] && width == width_ && height == height_) return true;
    Release();
    glGenFramebuffers(3, framebuffers_);
    glGenTextures(3, textures_);
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear filtering: the blur's taps between texels and the combine's upscale read smoothly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Blur taps past the border repeat the edge texel; wrapping round would let a lamp at the
        // left edge glow at the right.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the bloom's buffers of " + std::to_string(width) + "x" + std::to_string(height) + " are not supported";
            Release();
            return false;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    width_ = width;
    height_ = height;
    return true;
}

// Zeroing the names and the size lets this run twice and makes the next Resize start afresh, also
// after a failed one.
void BloomPass::Release() {
    if (framebuffers_[0]) glDeleteFramebuffers(3, framebuffers_);
    if (textures_[0]) glDeleteTextures(3, textures_);
    std::fill(std::begin(framebuffers_), std::end(framebuffers_), 0u);
    std::fill(std::begin(textures_), std::end(textures_), 0u);
    width_ = height_ = 0;
}

// The triangle has no vertex buffer, but a core context still wants a vertex array bound. Viewport
// and blending are the caller's to set.
void BloomPass::Run(ShaderProgram& program, unsigned target, unsigned source) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    program.Use();
    program.Set("uSource", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool BloomPass::Apply(unsigned sceneFramebuffer, int width, int height, const Bloom& settings, unsigned emptyVertexArray,
                      std::string& error) {
    if (!Build(error)) return false;
    // A quarter of the scene's size each way: a sixteenth of the pixels to blur, and a wider glow per tap.
    const int smallWidth = std::max(1, width / kDownscale), smallHeight = std::max(1, height / kDownscale);
    // A scene of 1280x720 gets buffers of 320x180; one 3 pixels high still gets 1 row, where 3 / 4
    // alone would give 0.
    if (!Resize(smallWidth, smallHeight, error)) return false;

    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[0]);
    glBlitFramebuffer(0, 0, width, height, 0, 0, smallWidth, smallHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray);
    glViewport(0, 0, smallWidth, smallHeight);
    // The first horizontal pass picks the bright part as it reads the scaled-down scene.
    unsigned source = textures_[0];
    // With 2 passes the picture moves through textures 0, 2, 1, 2, 1, so no draw reads the texture
    // it writes. It ends in texture 1, which the combine reads, hence at least one pass even when
    // blurPasses is 0.
    for (int i = 0; i < std::max(1, settings.blurPasses); ++i) {
        blur_.Use();
        blur_.Set("uStep", glm::vec3(1.0f / float(smallWidth), 0.0f, 0.0f));
        // -1 lies below any colour these textures hold, so later passes do not cut the already
        // dimmed glow again.
        blur_.Set("uThreshold", i == 0 ? std::clamp(settings.threshold, 0.0f, 0.99f) : -1.0f);
        Run(blur_, framebuffers_[2], source);
        blur_.Use();
        blur_.Set("uStep", glm::vec3(0.0f, 1.0f / float(smallHeight), 0.0f));
        blur_.Set("uThreshold", -1.0f);
        Run(blur_, framebuffers_[1], textures_[2]);
        source = textures_[1];
    }

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    combine_.Use();
    combine_.Set("uIntensity", std::max(settings.intensity, 0.0f));
    Run(combine_, sceneFramebuffer, textures_[1]);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine
