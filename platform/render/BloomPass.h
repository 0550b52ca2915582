#pragma once

#include <string>

#include "platform/render/ShaderProgram.h"

namespace engine {

class Bloom;

// The bloom post-process: the scene's framebuffer is scaled down to a
// quarter of its size each way into a texture, blurred with a separable Gaussian ping-ponging
// between two textures, the first pass keeping only its bright part, and added back over
// the scene with additive blending. Needs a current GL context; the GPU
// objects are made on the first Apply and resized with the scene.
class BloomPass {
public:
    BloomPass() = default;
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    // Adds the glow to the scene drawn in sceneFramebuffer (width x height
    // pixels); emptyVertexArray is a bound-able vertex array for the
    // full-screen triangles. False with error when the driver refuses.
    bool Apply(unsigned sceneFramebuffer, int width, int height, const Bloom& settings, unsigned emptyVertexArray,
               std::string& error);

private:
    bool Build(std::string& error);
    bool Resize(int width, int height, std::string& error);
    void Release();
    // Draws a full-screen triangle with program into target, reading source.
    void Run(ShaderProgram& program, unsigned target, unsigned source) const;

    ShaderProgram blur_, combine_;
    // 0: the scaled-down scene, 1 and 2: the ping-pong pair of the blur.
    unsigned framebuffers_[3] = {0, 0, 0};
    unsigned textures_[3] = {0, 0, 0};
    int width_ = 0, height_ = 0;  // of the scaled-down textures
};

}  // namespace engine
