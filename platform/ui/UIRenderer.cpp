/*
 * Draws the interface in two stages: BuildMesh lays out the widgets and lets their graphics add
 * quads without the GPU, then Draw uploads the vertices and issues a draw call for each batch with
 * a visible clip. The renderer reaches Draw through an overlay registered during static
 * initialisation. The shader, the buffers and each sprite's texture belong to one GL context, told
 * apart by a serial number, and are made again when the context changes. Textures given up by
 * sprites wait in a queue until a later draw can delete them.
 */
#include "platform/ui/UIRenderer.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UITree.h"

namespace engine {
namespace {

// Maps pixels to clip space and turns y over: on a 1280 by 720 screen, pixel (0, 0) becomes (-1,
// 1) and (1280, 720) becomes (1, -1).
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;  // width and height in pixels
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied alpha, so filtering never darkens the edges of shapes.
const char* const kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// The GPU objects of the one context they were made in.
struct Gpu {
    SDL_GLContext context = nullptr;
    // Stamped on textures to tell which context they belong to; 0 until the first context is seen,
    // as serials start at 1.
    unsigned long contextSerial = 0;
    std::unique_ptr<ShaderProgram> program;
    GLuint vao = 0;
    GLuint vbo = 0;
    size_t capacity = 0;  // vertices the buffer holds
    bool failed = false;  // the shader was refused; reported once
};

// A texture name waiting for deletion, with its context's serial, because the same number can name
// a different texture in another context.
struct Released {
    unsigned id;
    unsigned long context;
};

// Kept for the whole run: the context outlives World::Reset, and sprites may go at exit.
Gpu& TheGpu() {
    static Gpu* gpu = new Gpu;
    return *gpu;
}
std::vector<Released>& ReleasedTextures() {
    static auto* released = new std::vector<Released>;
    return *released;
}

// Makes the shader and buffers ready for the current context; false means nothing can be drawn. A
// refused shader is remembered, so it is neither rebuilt nor logged again until the context
// changes.
bool EnsureGpu(Gpu& gpu) {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (gpu.contextSerial != 0 && gpu.context == current) return !gpu.failed;
    // A new context: what was made in the old one went with it, and deleting
    // those names here could hit objects of the new context.
    static unsigned long serial = 0;
    // Recorded before the build, so that a failure sticks to this context and the next call takes
    // the early return.
    gpu.context = current;
    gpu.contextSerial = ++serial;
    (void)gpu.program.release();
    gpu.program = std::make_unique<ShaderProgram>();
    gpu.vao = gpu.vbo = 0;
    gpu.capacity = 0;
    gpu.failed = false;
    std::string error;
    if (!gpu.program->Build("ui", kVertex, kFragment, error)) {
        Log::Line("the interface cannot be drawn: " + error);
        gpu.failed = true;
        return false;
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    // The vertex array must be bound first to record the attributes, and the buffer before
    // glVertexAttribPointer, which captures whichever buffer is bound. Locations 0 to 2 match the
    // inputs of kVertex.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
    return true;
}

// Leaves the sprite's texture bound to the active unit, sending pixels only when the sprite's
// version or the context has changed.
void Upload(const Sprite& sprite, unsigned long context) {
    Sprite::GpuTexture& t = sprite.gpu;
    // A record from another context is forgotten, not deleted: its name means nothing here.
    if (t.context != context) t = {};
    if (t.id != 0 && t.version == sprite.version()) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        return;
    }
    if (t.id == 0) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // These settings belong to the texture object, so they are set once. The default minifying
        // filter expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    // Works on a copy, so the sprite's own pixels keep their unmultiplied colours.
    std::vector<uint8_t> premultiplied(sprite.pixels());
    for (size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
        const unsigned a = premultiplied[i + 3];
        // Adding 127 rounds to the nearest value: colour 101 at alpha 128 gives (12928 + 127) /
        // 255 = 51, where plain division would give 50.
        for (size_t k = 0; k < 3; ++k) premultiplied[i + k] = static_cast<uint8_t>((premultiplied[i + k] * a + 127) / 255);
    }
    // Unpack alignment is state of the whole context; 1 says that rows follow each other without
    // padding, whatever was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Defines the storage anew, so a new version of the sprite may have another size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    t.version = sprite.version();
    t.context = context;
}

const Subscription kOverlay = Renderer::AddOverlay([](int width, int height) { UIRenderer::Draw(width, height); });

}  // namespace

void UIRenderer::BuildMesh(glm::vec2 screen, UIMesh& mesh) {
    // Kept between calls to reuse its memory; Build empties it first. Its order is the drawing
    // order, so later nodes cover earlier ones.
    static std::vector<UINode> nodes;
    mesh.Clear();
    UITree::Build(screen, nodes);
    for (const UINode& node : nodes) {
        for (Graphic* g : node.object->GetComponents<Graphic>()) {
            if (g->enabled()) g->Populate(mesh, node);
        }
    }
}

// Only queues the name, so it needs no current context. An id of 0 means there is no texture to
// delete.
void UIRenderer::ReleaseTexture(const Sprite::GpuTexture& texture) {
    if (texture.id != 0) ReleasedTextures().push_back({texture.id, texture.context});
}

void UIRenderer::Draw(int width, int height) {
    static UIMesh mesh;
    BuildMesh({static_cast<float>(width), static_cast<float>(height)}, mesh);
    Gpu& gpu = TheGpu();
    // The mesh is built first, so a frame without quads returns before any GL call.
    if (mesh.vertices().empty() || !EnsureGpu(gpu)) return;

    auto& released = ReleasedTextures();
    for (const Released& r : released) {
        // Names from other contexts are dropped undeleted, since here the same number could belong
        // to a live texture.
        if (r.context == gpu.contextSerial) glDeleteTextures(1, &r.id);
    }
    released.clear();

    const auto& vertices = mesh.vertices();
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    if (vertices.size() > gpu.capacity) {
        // Room for twice the need avoids a new allocation at each small growth: 600 vertices
        // reserve 1200, and later frames of up to 1200 reuse the buffer.
        gpu.capacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.capacity * sizeof(UIVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UIVertex)), vertices.data());

    gpu.program->Use();
    gpu.program->Set("uTexture", 0);
    gpu.program->Set("uScreen", glm::vec4(static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f));
    glEnable(GL_BLEND);
    // The colour is already multiplied by alpha in the shader, so the source factor is one; source
    // alpha here would apply it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const UIBatch& batch : mesh.batches()) {
        Upload(*batch.texture, gpu.contextSerial);
        // GL's scissor box counts rows from the bottom.
        const int x0 = std::max(0, static_cast<int>(std::floor(batch.clip.x)));
        // Clips round outward so that partly covered pixels are kept: 10.4 to 50.2 becomes 10 to
        // 51. They are then limited to the framebuffer.
        const int x1 = std::min(width, static_cast<int>(std::ceil(batch.clip.max().x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(batch.clip.y)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(batch.clip.max().y)));
        // An empty box has nothing to draw, and glScissor rejects negative sizes.
        if (x1 <= x0 || y1 <= y0) continue;
        // With height 720, rows 100 to 300 from the top become a box starting at row 420 from the
        // bottom, 200 high.
        glScissor(x0, height - y1, x1 - x0, y1 - y0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    // Scissor and blending are switched off again so that later drawing is not clipped or blended
    // by the last batch's settings.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
