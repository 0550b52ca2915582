/*
 * Draws each frame in two stages: the camera's view goes into an off-screen target at the quality
 * level's resolution, then its colour is copied to the caller's framebuffer and the overlays draw
 * over it at full size. Render and Capture both go through DrawFrame, so the window and an image
 * get the same picture. RendererGpu owns the GL objects that live from frame to frame, while a
 * ScenePass lives for one frame, gathering items and lights before it draws them. The passes share
 * GL state and some rely on what an earlier one left, so their order matters. Failures come back
 * as false with an error text.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"
#include "platform/render/BloomPass.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Sky.h"
#include "platform/render/SurfaceTextures.h"

namespace engine {
namespace {

namespace src = shader_sources;

// Raised with the target framebuffer and its size in pixels once the 3D scene is drawn.
Event<unsigned, int, int>& Overlays() {
    // A function-local static is made on the first call, so code that subscribes during static
    // initialisation finds it ready.
    static Event<unsigned, int, int> overlays;
    return overlays;
}

// The lambda runs while the program's statics are initialised, which registers both commands
// without a call from elsewhere.
const bool kScreenshotCommand = [] {
    ScriptCommands::AddCommand("screenshot", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "screenshot needs one file name";
        return Renderer::Screenshot(args[0]);
    });
    // dump materials PATH: each drawn mesh under PATH as PATH<TAB>material<TAB>r g b a (the colour it is drawn in).
    ScriptCommands::AddCommand("dump materials", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: dump materials PATH";
        Object* root = Object::Find(args[0]);
        if (!root) return "no object at " + args[0];
        std::ostringstream out;
        // The format is set on a local stream, so 0.5 prints as 0.500 and std::cout keeps its own
        // settings.
        out << std::fixed << std::setprecision(3);
        for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            const Material* m = r->material();
            // A renderer without a material gets no line here, although the scene still draws it
            // with a default material.
            if (!m) continue;
            out << r->gameObject().path() << '\t' << m->name << '\t' << m->color.r << ' ' << m->color.g << ' '
                << m->color.b << ' ' << m->color.a << '\n';
        }
        std::cout << out.str() << std::flush;
        return "";
    });
    return true;
}();

// The six planes of a view volume, each (normal, distance) with the inside positive.
using Frustum = std::array<glm::vec4, 6>;

// A point is inside the view when -w <= x <= w in clip space, and likewise for y and z, so each
// plane is the matrix's w row plus or minus another row. GLM stores columns, hence the transpose.
// Dividing by the normal's length turns distances into world units: for an orthographic half-width
// of 10, w + x gives (0.1, 0, 0, 1), which becomes (1, 0, 0, 10), zero at x = -10.
Frustum FrustumOf(const glm::mat4& viewProj) {
    const glm::mat4 m = glm::transpose(viewProj);
    Frustum planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// Tests the box corner that lies farthest along each plane's normal. For the plane (1, 0, 0, 10)
// and a centre at x = -12, extents of 3 give 1 and the box stays, while extents of 1 give -1 and
// it is dropped. The test errs towards keeping: a box outside near an edge of the volume can still
// pass.
bool Visible(const Frustum& frustum, const Bounds& b) {
    for (const glm::vec4& p : frustum) {
        const glm::vec3 n(p);
        if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.0f) return false;
    }
    return true;
}

// A per-frame copy with the colour already linear and scaled, so that choosing lights for each
// object repeats none of that work.
struct PointLightData {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // colour times intensity
};

// Screen colours as the linear values light adds up in (the shaders' gamma of 2).
glm::vec3 Linear(const glm::vec4& c) { return glm::vec3(c) * glm::vec3(c); }

// The GL default state that overlays start from.
void RestoreDefaultState(unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    // Unit 1 is cleared before unit 0 so that unit 0 ends up active, as it is by default.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// Everything the renderer keeps on the GPU; made on the first frame drawn.
struct RendererGpu {
    // These two do not vary with the quality level, so Build makes them once.
    ShaderProgram shadow, particle;
    // The mesh and sky programs of each quality level, built when a level is first drawn.
    std::array<ShaderProgram, QualitySettings::kLevelCount> mesh, sky;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    RenderTarget scene;    // the 3D view at the quality level's resolution
    RenderTarget capture;  // screenshots
    BloomPass bloom;
    unsigned shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    unsigned emptyVertexArray = 0;  // core profile draws need one bound, even for the sky
    unsigned particleVertexArray = 0, particleQuad = 0, particleInstances = 0;
    long framesSinceSweep = 0;

    // The mesh and sky programs of that quality level; false with error when the driver refuses them.
    bool BuildLevel(int level, std::string& error) {
        // Both programs must be valid to skip the work. If the sky failed last time, the next call
        // builds the mesh program again as well.
        if (mesh[level].valid() && sky[level].valid()) return true;
        // The preamble lets one shader source serve every level: level 0 is compiled with "#define
        // QUALITY 0" ahead of the shared light code.
        const std::string preamble = "#define QUALITY " + std::to_string(level) + "\n" + src::kLightCommon;
        const std::string name = QualitySettings::levelName(level);
        if (!mesh[level].Build("mesh (" + name + ")", src::kMeshVertex, src::kMeshFragment, error, preamble)) return false;
        return sky[level].Build("sky (" + name + ")", src::kSkyVertex, src::kSkyFragment, error, preamble);
    }

    // Makes what does not depend on the quality level or the frame size. It may stop halfway;
    // EnsureGpu then discards the whole object, and the destructor frees what was made.
    bool Build(std::string& error) {
        if (!shadow.Build("shadow", src::kShadowVertex, src::kShadowFragment, error)) return false;
        if (!particle.Build("particle", src::kParticleVertex, src::kParticleFragment, error)) return false;
        glGenVertexArrays(1, &emptyVertexArray);

        glGenVertexArrays(1, &particleVertexArray);
        glGenBuffers(1, &particleQuad);
        glGenBuffers(1, &particleInstances);
        glBindVertexArray(particleVertexArray);
        // The corners are in triangle-strip order, so four vertices make the two triangles of a
        // particle's square.
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
        glEnableVertexAttribArray(1);
        // An instance is 8 floats, 32 bytes: centre and size at offset 0, colour at offset 16.
        // This must match the order in which DrawParticles writes them. A divisor of 1 moves to
        // the next instance once per particle instead of once per corner.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 8, nullptr);
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 8, (void*)(sizeof(float) * 4));
        glVertexAttribDivisor(2, 1);
        glBindVertexArray(0);
        return true;
    }

    // Keeps the current map when the size is unchanged; otherwise it replaces both texture and
    // framebuffer. It leaves its own framebuffer bound, so callers must bind theirs afterwards.
    bool ShadowMap(int size, std::string& error) {
        if (shadowTexture && size == shadowSize) return true;
        ReleaseShadowMap();
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Linear comparison filtering gives a 2x2 soft edge for free.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns whether the given depth is at or before the stored
        // one, not the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // The map has no colour attachment, so colour drawing and reading are switched off; GL 3
        // treats a draw buffer without an attachment as incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the shadow map of " + std::to_string(size) + " texels is not supported";
            // Clearing the handles makes the next call try again instead of taking the rejected
            // texture for a usable one.
            ReleaseShadowMap();
            return false;
        }
        shadowSize = size;
        return true;
    }

    // Zeroes the handles after deleting, so a second call does nothing and ShadowMap sees that
    // there is no map.
    void ReleaseShadowMap() {
        if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        shadowFramebuffer = shadowTexture = 0;
        shadowSize = 0;
    }

    // Deletes GL objects by name, so the context they were made in must still be current.
    ~RendererGpu() {
        ReleaseShadowMap();
        if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
        if (particleVertexArray) glDeleteVertexArrays(1, &particleVertexArray);
        if (particleQuad) glDeleteBuffers(1, &particleQuad);
        if (particleInstances) glDeleteBuffers(1, &particleInstances);
    }
};

namespace {

// One frame of the 3D scene through one camera into the bound framebuffer.
class ScenePass {
public:
    // Make a new pass for each frame: the item and light lists are only ever added to, and the
    // references must outlive the pass.
    ScenePass(RendererGpu& gpu, Renderer::FrameStats& stats, const Camera& camera, int width, int height)
        : gpu_(gpu), stats_(stats), camera_(camera), width_(width), height_(height) {}

    // The camera position and sun direction are set first because the collecting and shadow steps
    // read them. A failure in the shaders or the shadow map returns before the target framebuffer
    // is touched.
    bool Draw(unsigned framebuffer, std::string& error) {
        level_ = QualitySettings::GetQualityLevel();
        if (!gpu_.BuildLevel(level_, error)) return false;
        const float aspect = float(width_) / float(height_);
        view_ = camera_.viewMatrix();
        viewProj_ = camera_.projectionMatrix(aspect) * view_;
        cameraPos_ = camera_.transform().position();
        const Light* sun = Light::sun();
        if (sun) {
            sunDir_ = glm::normalize(sun->transform().forward());
            sunColor_ = Linear(sun->color) * sun->intensity;
        }
        CollectItems();
        // This comes before the target is bound because the shadow pass binds its own framebuffer
        // and viewport. When it is skipped, shadowOn_ stays false and the meshes are drawn without
        // a map.
        if (sun && sun->shadows && QualitySettings::shadowMapSize() > 0) {
            if (!DrawShadowMap(*sun, error)) return false;
        }
        CollectPointLights();

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width_, height_);
        // glClear leaves the depth buffer alone while depth writes are masked off.
        glDepthMask(GL_TRUE);
        const glm::vec4 clear = camera_.clearFlags == CameraClear::SolidColor ? camera_.backgroundColor : glm::vec4(0, 0, 0, 1);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawOpaque();
        // The sky after the opaque meshes fills only the pixels they left empty.
        if (camera_.clearFlags == CameraClear::Sky) DrawSky();
        // See-through surfaces and particles blend with the pixels already there and write no
        // depth. Drawn before the sky, they would blend with the clear colour and the sky would
        // then cover them.
        DrawSeeThrough();
        DrawParticles();
        return true;
    }

private:
    // A renderer ready to draw this frame: its GPU mesh and where it is.
    struct DrawItem {
        const MeshRenderer* renderer;
        // Points into the mesh cache, which DrawFrame sweeps only after the pass has finished.
        const GpuMeshCache::Entry* entry;
        const Material* material;
        glm::mat4 model;
        Bounds bounds;
        float distance;  // metres from the camera to the bounds' centre
        bool seeThrough;
        bool mirrored;   // a negative scale reverses the winding of its triangles
    };

    // Nothing is culled here: a mesh outside the camera's view can still throw a shadow into it.
    // The shadow and camera passes each test the bounds against their own volume.
    void CollectItems() {
        static const Material fallback;
        for (const MeshRenderer* r : MeshRenderer::all()) {
            if (!r->mesh()) continue;
            const GpuMeshCache::Entry* entry = gpu_.meshes.Prepare(r->mesh());
            if (!entry) continue;
            // From here on an item's material is never null; the static fallback outlives every
            // pass.
            const Material* m = r->material() ? r->material() : &fallback;
            const glm::mat4 model = r->transform().localToWorldMatrix();
            const Bounds bounds = r->mesh()->bounds().Transformed(model);
            // Only the material colour's alpha decides whether an item is see-through. The
            // determinant's sign finds mirroring: a scale of (-1, 1, 1) gives -1 and is mirrored,
            // while (-1, -1, 1) gives 1 and is not, since two flips cancel out.
            items_.push_back({r, entry, m, model, bounds, glm::length(bounds.center - cameraPos_), m->color.a < 1.0f,
                              glm::determinant(glm::mat3(model)) < 0.0f});
        }
    }

    // Renders depth as seen from the sun, then stores the matrix and offsets that SetFrameUniforms
    // hands to the mesh shader. It fails only when the map itself cannot be made.
    bool DrawShadowMap(const Light& sun, std::string& error) {
        const int size = QualitySettings::shadowMapSize();
        if (!gpu_.ShadowMap(size, error)) return false;
        // A square around the part of the view nearest the camera, where shadows show most.
        const float reach = std::max(sun.shadowDistance, 1.0f);
        // A shadowDistance of 40 gives a radius of 30 and a centre 20 ahead of the camera, so with
        // the sun overhead and a level view the square reaches from 10 behind the camera to 50
        // ahead. The minimum reach of 1 keeps the texel size above zero for the divisions below.
        const float radius = reach * 0.75f;
        const glm::vec3 center = cameraPos_ + camera_.transform().forward() * (reach * 0.5f);
        // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun
        // uses the z axis.
        const glm::vec3 up = std::abs(sunDir_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // The square moves in whole texels across the sun's view, so that shadow
        // edges do not crawl as the camera moves.
        const float texel = 2.0f * radius / float(size);
        // Turns without moving, so the texel grid stays fixed to the world while the sun keeps its
        // direction.
        const glm::mat4 sunTurn = glm::lookAt(glm::vec3(0.0f), sunDir_, up);
        glm::vec3 across = glm::vec3(sunTurn * glm::vec4(center, 1.0f));
        // With texels of 0.03, positions 1.00 and 1.01 both snap to 0.99, so a small camera move
        // leaves the map where it was. Depth needs no snapping because it does not shift the
        // texels.
        across.x = std::floor(across.x / texel) * texel;
        across.y = std::floor(across.y / texel) * texel;
        const glm::vec3 snapped = glm::vec3(glm::inverse(sunTurn) * glm::vec4(across, 1.0f));
        // The eye stands 3 radii towards the sun and the depth range is 6, which puts the square's
        // centre in the middle. With a radius of 30, casters up to 90 towards the sun from the
        // centre are still within range.
        const glm::mat4 lightView = glm::lookAt(snapped - sunDir_ * radius * 3.0f, snapped, up);
        const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 6.0f);
        const glm::mat4 lightViewProj = lightProj * lightView;
        const Frustum frustum = FrustumOf(lightViewProj);

        glBindFramebuffer(GL_FRAMEBUFFER, gpu_.shadowFramebuffer);
        glViewport(0, 0, size, size);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Only the sides facing away from the sun go into the map: no surface
        // shadows itself, and a ground plane (all front) costs nothing.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the sun, more on steep slopes, to leave a margin for
        // rounding in the comparison.
        glPolygonOffset(1.5f, 3.0f);
        gpu_.shadow.Use();
        gpu_.shadow.Set("uLightViewProj", lightViewProj);
        int casters = 0;
        for (const DrawItem& item : items_) {
            if (!item.renderer->castShadows || item.seeThrough || !Visible(frustum, item.bounds)) continue;
            // Clockwise triangles are the front ones here. A mirroring scale reverses them on
            // screen, so the rule flips to keep culling the same side.
            glFrontFace(item.mirrored ? GL_CCW : GL_CW);
            gpu_.shadow.Set("uModel", item.model);
            glBindVertexArray(item.entry->vertexArray);
            glDrawElements(GL_TRIANGLES, item.entry->indexCount, GL_UNSIGNED_INT, nullptr);
            ++casters;
            ++stats_.drawCalls;
        }
        // No later scene pass turns the offset off, so leaving it on would shift the depth of the
        // meshes too.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        stats_.shadowCasters = casters;
        // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0
        // and 1 becomes 1.
        const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        shadowMatrix_ = bias * lightViewProj;
        shadowTexel_ = 1.0f / float(size);
        // In world units, unlike shadowTexel_, which is in texture coordinates. A radius of 30 and
        // a map of 2048 give a texel of about 0.029 and an offset of about 0.044.
        shadowOffset_ = texel * 1.5f;
        shadowOn_ = true;
        return true;
    }

    // Leaves out lights that could add nothing. It must finish before drawing starts, because
    // SetPointLights keeps pointers into this list.
    void CollectPointLights() {
        for (const Light* l : Light::all()) {
            if (l->lightType != LightType::Point || l->range <= 0.0f || l->intensity <= 0.0f) continue;
            pointLights_.push_back({l->transform().position(), l->range, Linear(l->color) * l->intensity});
        }
    }

    void DrawSky() {
        const Sky& sky = Sky::current();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);  // the sky lies on the far plane, where the cleared depth is
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        ShaderProgram& p = gpu_.sky[level_];
        p.Use();
        p.Set("uInvViewProj", glm::inverse(viewProj_));
        p.Set("uTop", Linear(sky.topColor));
        p.Set("uHorizon", Linear(sky.horizonColor));
        p.Set("uGround", Linear(sky.groundColor));
        p.Set("uSunDir", sunDir_);
        p.Set("uSunColor", sunColor_);
        p.Set("uCloudCover", std::clamp(sky.cloudCover, 0.0f, 1.0f));
        p.Set("uHills", sky.hills ? 1 : 0);
        p.Set("uHillColor", Linear(sky.hillColor));
        // Uses the same fog colour as the meshes when fog is on, and the horizon colour otherwise.
        p.Set("uHaze", Linear(sky.fog ? sky.fogColor : sky.horizonColor));
        // A sampler takes the number of a texture unit, so unit 1 is made active before the cloud
        // texture is requested.
        p.Set("uClouds", 1);
        glActiveTexture(GL_TEXTURE1);
        gpu_.textures.Texture("clouds", 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(gpu_.emptyVertexArray);
        // One triangle without any vertex buffer; the vertex shader has to derive its three
        // corners from the vertex index.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glDepthMask(GL_TRUE);
        // DrawSeeThrough does not set the depth function itself and relies on this being put back.
        glDepthFunc(GL_LESS);
    }

    // Sets what is the same for every mesh in a pass. DrawSeeThrough calls it again because the
    // sky may have changed the program and the active unit in between. It leaves unit 1 active,
    // which DrawOne needs.
    void SetFrameUniforms() {
        const Sky& sky = Sky::current();
        ShaderProgram& p = gpu_.mesh[level_];
        p.Use();
        p.Set("uViewProj", viewProj_);
        p.Set("uCameraPos", cameraPos_);
        p.Set("uSunDir", sunDir_);
        p.Set("uSunColor", sunColor_);
        p.Set("uSkyTop", Linear(sky.topColor));
        p.Set("uSkyHorizon", Linear(sky.horizonColor));
        p.Set("uSkyGround", Linear(sky.groundColor));
        p.Set("uAmbient", sky.ambientIntensity);
        p.Set("uShadowOn", shadowOn_ ? 1 : 0);
        p.Set("uShadowMatrix", shadowMatrix_);
        p.Set("uShadowTexel", shadowTexel_);
        p.Set("uShadowOffset", shadowOffset_);
        p.Set("uShadowMap", 0);
        p.Set("uFogOn", sky.fog ? 1 : 0);
        p.Set("uFogColor", Linear(sky.fogColor));
        p.Set("uFogRange", glm::vec3(sky.fogStart, sky.fogEnd, 0.0f));
        p.Set("uSurface", 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowOn_ ? gpu_.shadowTexture : 0);
        glActiveTexture(GL_TEXTURE1);  // surface textures bind here, one per draw
    }

    // The point lights nearest an object among those whose range reaches its bounds.
    void SetPointLights(const Bounds& bounds) {
        // Fills up first, then lets a nearer light replace the farthest one kept. With room for
        // two and distances 5, 2 and 3, the 5 and 2 go in and then the 3 replaces the 5. Pairs
        // compare by distance first, and the search runs only once every slot is filled.
        std::array<std::pair<float, const PointLightData*>, src::kMaxPointLights> nearest;
        int count = 0;
        for (const PointLightData& l : pointLights_) {
            // The point of the box nearest the light; a light inside the box is at distance 0. For
            // a box from x = -1 to 1 and a light at x = 4, level with it, the distance is 3, so a
            // range of 2.5 is skipped.
            const glm::vec3 closest = glm::clamp(l.position, bounds.min(), bounds.max());
            const float d = glm::length(closest - l.position);
            if (d > l.range) continue;
            if (count < src::kMaxPointLights) {
                nearest[count++] = {d, &l};
            } else {
                auto farthest = std::max_element(nearest.begin(), nearest.end());
                if (d < farthest->first) *farthest = {d, &l};
            }
        }
        glm::vec4 posRange[src::kMaxPointLights];
        glm::vec3 colors[src::kMaxPointLights];
        // Only the first count entries are filled and sent.
        for (int i = 0; i < count; ++i) {
            posRange[i] = glm::vec4(nearest[i].second->position, nearest[i].second->range);
            colors[i] = nearest[i].second->color;
        }
        ShaderProgram& p = gpu_.mesh[level_];
        p.Set("uPointCount", count);
        p.SetArray("uPointPosRange", posRange, count);
        p.SetArray("uPointColor", colors, count);
    }

    // Expects SetFrameUniforms to have run, with the mesh program in use and unit 1 active.
    void DrawOne(const DrawItem& item) {
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        ShaderProgram& p = gpu_.mesh[level_];
        const Material& m = *item.material;
        p.Set("uModel", item.model);
        // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a
        // scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0).
        p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        // The length of each matrix column is the scale along that axis, without its sign.
        p.Set("uObjectScale", glm::vec3(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                        glm::length(glm::vec3(item.model[2]))));
        // Alpha is a blend weight rather than light, so it is not squared: 0.5 in all four
        // channels becomes 0.25 in colour and stays 0.5 in alpha.
        p.Set("uColor", glm::vec4(Linear(m.color), m.color.a));
        p.Set("uEmission", Linear(glm::vec4(m.emission, 1.0f)));
        p.Set("uShininess", std::clamp(m.shininess, 0.0f, 1.0f));
        p.Set("uClearCoat", std::clamp(m.clearCoat, 0.0f, 1.0f));
        // A zero handle, whether from an empty name or from the cache, draws the mesh untextured.
        const unsigned texture = m.texture.empty() ? 0 : gpu_.textures.Texture(m.texture, QualitySettings::anisotropy());
        p.Set("uTextured", texture ? 1 : 0);
        // A positive scale on the material overrides the texture's own tile size. A tile of 2
        // metres gives a repeat of 0.5 per metre.
        const float metres = m.textureScale > 0.0f ? m.textureScale : SurfaceTextures::tileMetres(m.texture);
        p.Set("uTextureRepeat", texture ? 1.0f / metres : 0.0f);
        SetPointLights(item.bounds);
        glBindVertexArray(item.entry->vertexArray);
        glDrawElements(GL_TRIANGLES, item.entry->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        // Counts meshes in the camera passes only; shadow draws and particles add to drawCalls but
        // not to this.
        stats_.triangles += item.entry->indexCount / 3;
    }

    // The items in view, opaque or see-through, nearest first.
    std::vector<const DrawItem*> InView(bool seeThrough) const {
        const Frustum frustum = FrustumOf(viewProj_);
        std::vector<const DrawItem*> visible;
        for (const DrawItem& item : items_) {
            // The pointers refer into items_, which must not grow while they are in use.
            if (item.seeThrough == seeThrough && Visible(frustum, item.bounds)) visible.push_back(&item);
        }
        std::sort(visible.begin(), visible.end(), [](const DrawItem* a, const DrawItem* b) { return a->distance < b->distance; });
        return visible;
    }

    // Nearest first, so that hidden pixels fail the depth test before shading.
    void DrawOpaque() {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        SetFrameUniforms();
        for (const DrawItem* item : InView(false)) DrawOne(*item);
        glFrontFace(GL_CCW);
    }

    // Farthest first, each over what it lets through.
    void DrawSeeThrough() {
        std::vector<const DrawItem*> items = InView(true);
        if (items.empty()) return;
        std::reverse(items.begin(), items.end());
        // The sky turns culling off, so it is switched on again here. The culled side and the
        // depth function carry over from the earlier passes.
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Surfaces are sorted by the centre of their bounds, so two that overlap may be out of
        // order in places; without depth writes neither can cut the other out.
        glDepthMask(GL_FALSE);
        SetFrameUniforms();
        for (const DrawItem* item : items) DrawOne(*item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CCW);
    }

    // Splits particles into soft ones, whose blending depends on order and so needs sorting, and
    // glowing ones, which only add light and can be drawn in any order.
    void DrawParticles() {
        // Per particle: centre and size, then colour (the instance layout of the particle vertex array).
        std::vector<float> soft, glowing;
        std::vector<std::pair<float, size_t>> order;  // view depth and index, for sorting the soft ones
        std::vector<float> softUnsorted;
        const glm::vec3 forward = camera_.transform().forward();
        for (const ParticleSystem* ps : ParticleSystem::all()) {
            if (ps->particles().empty()) continue;
            const bool local = ps->simulationSpace == ParticleSpace::Local;
            const glm::mat4 toWorld = ps->transform().localToWorldMatrix();
            std::vector<float>& out = ps->blend == ParticleBlend::Additive ? glowing : softUnsorted;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                // Local particles are stored relative to their system and move with it; the others
                // are already in world space.
                const glm::vec3 world = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
                const float t = p.age / p.lifetime;
                const glm::vec4 c = ps->ColorAt(t);
                // The index is taken before the new entry is added, so it matches the particle's
                // place in softUnsorted: the third soft particle gets index 2 and floats 16 to 23.
                // Depth is measured along the view direction, not as straight distance.
                if (&out == &softUnsorted) order.push_back({glm::dot(world - cameraPos_, forward), order.size()});
                out.insert(out.end(), {world.x, world.y, world.z, ps->SizeAt(t), c.r, c.g, c.b, c.a});
            }
        }
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, i] : order) soft.insert(soft.end(), &softUnsorted[i * 8], &softUnsorted[i * 8 + 8]);
        const int count = int((soft.size() + glowing.size()) / 8);
        stats_.particles = count;
        // Returns before any GL state is changed.
        if (count == 0) return;

        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        gpu_.particle.Use();
        gpu_.particle.Set("uViewProj", viewProj_);
        gpu_.particle.Set("uCameraRight", camera_.transform().right());
        gpu_.particle.Set("uCameraUp", camera_.transform().up());
        glBindVertexArray(gpu_.particleVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.particleInstances);
        const auto drawBatch = [&](const std::vector<float>& batch) {
            if (batch.empty()) return;
            // Both batches reuse one buffer, each upload replacing the last. The vertex array
            // still refers to that buffer, so the layout set in Build holds.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(float)), batch.data(), GL_STREAM_DRAW);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch.size() / 8));
            ++stats_.drawCalls;
        };
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBatch(soft);
        // The destination keeps its full weight, so glowing particles can only brighten what is
        // behind them.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawBatch(glowing);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    RendererGpu& gpu_;
    Renderer::FrameStats& stats_;
    const Camera& camera_;
    int width_, height_;
    glm::mat4 view_{1.0f}, viewProj_{1.0f};
    glm::vec3 cameraPos_{0.0f};
    // Without a sun this unit vector and a black sun colour remain, so the shaders still get a
    // usable direction and no sunlight.
    glm::vec3 sunDir_{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor_{0.0f};
    int level_ = 0;               // the quality level drawn at
    bool shadowOn_ = false;
    glm::mat4 shadowMatrix_{1.0f};
    float shadowTexel_ = 0.0f;
    float shadowOffset_ = 0.0f;
    std::vector<PointLightData> pointLights_;
    std::vector<DrawItem> items_;
};

}  // namespace

// The state is restored before each overlay, so one overlay's changes never reach the next. The
// framebuffer is bound for the overlay rather than passed to it.
Subscription Renderer::AddOverlay(Overlay overlay) {
    return Overlays().Subscribe([draw = std::move(overlay)](unsigned framebuffer, int width, int height) {
        RestoreDefaultState(framebuffer, width, height);
        draw(width, height);
    });
}

Renderer& Renderer::Install() {
    if (Renderer* existing = World::Get().GetSystem<Renderer>()) return *existing;
    auto renderer = std::make_unique<Renderer>();
    // The reference is taken before ownership moves to the world; the object itself stays in
    // place.
    Renderer& r = *renderer;
    World::Get().AddSystem(std::move(renderer));
    return r;
}

// Defined here, as is the destructor, because the unique_ptr member needs the complete RendererGpu
// to delete it.
Renderer::Renderer() = default;

Renderer::~Renderer() = default;

const GpuMeshCache* Renderer::meshCache() const { return gpu_ ? &gpu_->meshes : nullptr; }

bool Renderer::EnsureGpu(std::string& error) {
    if (gpu_) return true;
    // Stored in gpu_ only once fully built, so a failure leaves nothing half made and the next
    // frame starts afresh.
    auto gpu = std::make_unique<RendererGpu>();
    if (!gpu->Build(error)) return false;
    gpu_ = std::move(gpu);
    return true;
}

// Returns before the copy when the scene fails, so the target keeps its contents and no overlay
// runs.
bool Renderer::DrawFrame(unsigned targetFramebuffer, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot draw a frame of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (!EnsureGpu(error)) return false;
    const float scale = QualitySettings::resolutionScale();
    // A scale of 0.75 turns 1920x1080 into 1440x810. The minimum of 1 keeps tiny targets from
    // rounding down to an empty scene.
    const int sceneWidth = std::max(1, int(std::lround(width * scale)));
    const int sceneHeight = std::max(1, int(std::lround(height * scale)));
    // The fields not named here go back to their defaults, so nothing carries over from the
    // previous frame.
    stats_ = {.sceneWidth = sceneWidth, .sceneHeight = sceneHeight};
    if (!gpu_->scene.Resize(sceneWidth, sceneHeight, error)) return false;

    if (const Camera* camera = Camera::main()) {
        ScenePass pass(*gpu_, stats_, *camera, sceneWidth, sceneHeight);
        if (!pass.Draw(gpu_->scene.framebuffer(), error)) return false;
        if (const Bloom* bloom = Bloom::Of(*camera); bloom && QualitySettings::bloom()) {
            if (!gpu_->bloom.Apply(gpu_->scene.framebuffer(), sceneWidth, sceneHeight, *bloom, gpu_->emptyVertexArray, error)) {
                return false;
            }
            stats_.bloom = true;
        }
    } else {
        // Without a camera the scene is cleared to black so that an old picture does not show;
        // overlays are still drawn.
        glBindFramebuffer(GL_FRAMEBUFFER, gpu_->scene.framebuffer());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->scene.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer);
    // At equal sizes pixels are copied exactly; otherwise they are smoothed. Only colour is
    // copied, so overlays get no scene depth in the target.
    const GLenum filter = sceneWidth == width && sceneHeight == height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);

    Overlays().Raise(targetFramebuffer, width, height);
    // Cleans up after the last overlay. The next frame depends on it: no scene pass turns off the
    // scissor test, for example.
    RestoreDefaultState(targetFramebuffer, width, height);
    // Only completed frames count, because failures return earlier; at 60 frames a second this is
    // about every 5 seconds.
    if (++gpu_->framesSinceSweep >= 300) {
        gpu_->meshes.Sweep();
        gpu_->framesSinceSweep = 0;
    }
    return true;
}

void Renderer::Render() {
    if (!Display::hasWindow()) return;
    Display::Update();
    int width = 0, height = 0;
    Display::DrawableSize(width, height);
    std::string error;
    if (!DrawFrame(0, width, height, error)) {
        // A fault that repeats with the same text every frame gives one log line, while a
        // different text is logged again.
        if (error != reportedError_) Log::Line("renderer: " + error);
        reportedError_ = error;
    }
    Display::Present();
}

bool Renderer::Capture(int width, int height, Image& out, std::string& error) {
    // Needed before DrawFrame's own call because the capture target belongs to gpu_.
    if (!EnsureGpu(error)) return false;
    if (!gpu_->capture.Resize(width, height, error)) return false;
    if (!DrawFrame(gpu_->capture.framebuffer(), width, height, error)) return false;
    out = Image(width, height);
    std::vector<uint8_t> rows(out.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->capture.framebuffer());
    // Rows are read without padding, which the stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images keep the top row first. See-through
    // surfaces leave alpha below 1, but the player sees an opaque screen.
    const size_t stride = size_t(width) * 4;
    // For a height of 3, image row 0 comes from GL row 2 and row 2 from row 0. The inner loop
    // starts at byte 3, the first pixel's alpha, and moves on by 4.
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = &out.pixels[size_t(y) * stride];
        std::copy_n(&rows[size_t(height - 1 - y) * stride], stride, dst);
        for (size_t x = 3; x < stride; x += 4) dst[x] = 255;
    }
    return true;
}

std::string Renderer::Screenshot(const std::string& path) {
    std::string error;
    // The context must exist first, because Capture creates GL objects straight away.
    if (!Display::EnsureContext(error)) return "screenshot: " + error;
    Image image;
    if (!Install().Capture(Screen::width(), Screen::height(), image, error)) return "screenshot: " + error;
    if (!image.WritePng(path, error)) return "screenshot: " + error;
    return "";
}

// Dropping the object frees its GL resources and makes meshCache return null until EnsureGpu
// builds a new one.
void Renderer::ReleaseGpu() { gpu_.reset(); }

void Renderer::OnWorldReset() { ReleaseGpu(); }

}  // namespace engine
