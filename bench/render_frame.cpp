// Frame time of a crash scene in a real window: 40 cars' worth of meshes
// (about 100k triangles), the sun's shadows at high quality, 200 particles
// and a full-screen overlay standing in for the interface canvas. Run it
// under Xvfb: xvfb-run -s "-screen 0 1280x720x24" ./render_frame [frames [screenshot.png]].
// Prints the median and 95th percentile frame time at each quality level.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Sky.h"

namespace {

using engine::MeshBuilder;
using engine::Object;

// Hangs one mesh under the car as a child, so `at` is relative to the car's origin and the part
// follows the car's position and yaw. The pointers come by value and are moved in, so the caller's
// own references stay usable for the next car.
void AddPart(Object* car, const char* name, std::shared_ptr<engine::Mesh> mesh, const glm::vec3& at,
             std::shared_ptr<engine::Material> material, bool ownCopy) {
    Object* part = Object::Create(name, &car->transform());
    part->transform().SetLocalPosition(at);
    auto* r = part->AddComponent<engine::MeshRenderer>();
    // Set before instanceMesh() below, which needs a shared mesh to copy from.
    r->sharedMesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    // Bodies dent, so each car draws its own copy.
    if (ownCopy) r->instanceMesh();
}

// Returns the triangles of all the cars as built, whatever the camera later sees; main prints this
// beside the renderer's own count.
long BuildCars() {
    // The four meshes are built once, outside the loop, and handed to every car; only the bodies
    // then get copies.
    const auto body = MeshBuilder::Box({1.8f, 0.7f, 4.2f}, 10);
    const auto cabin = MeshBuilder::Box({1.6f, 0.6f, 2.2f}, 8);
    const auto wheel = MeshBuilder::Wheel(0.35f, 0.25f, 24);
    const auto bumper = MeshBuilder::Box({1.9f, 0.3f, 0.25f}, 3);
    const auto tyre = engine::Material::Get("BenchTyre");
    tyre->color = {0.08f, 0.08f, 0.08f, 1.0f};
    const auto glass = engine::Material::Get("BenchGlass");
    glass->color = {0.6f, 0.75f, 0.85f, 1.0f};
    glass->shininess = 0.8f;
    long triangles = 0;
    for (int i = 0; i < 40; ++i) {
        Object* car = Object::Create("Car" + std::to_string(i));
        // Eight columns 4 apart and five rows 7 apart: car 0 stands at x -14, z 0 and car 39 at x
        // 14, z 28.
        car->transform().SetPosition({float(i % 8) * 4.0f - 14.0f, 0.0f, float(i / 8) * 7.0f});
        // Gives neighbouring cars different headings: car 1 is turned 37 degrees, car 10 is turned
        // 370 % 360 = 10.
        car->transform().SetEulerAngles({0.0f, float(i * 37 % 360), 0.0f});
        // Five paint names serve the 40 cars. Cars 0, 5, 10 and so on set the same values under
        // the same name, and the colour channels stay within 0.2 to 0.9.
        auto paint = engine::Material::Get("BenchPaint" + std::to_string(i % 5));
        paint->color = {0.3f + 0.15f * (i % 5), 0.2f, 0.8f - 0.15f * (i % 5), 1.0f};
        paint->shininess = 0.4f;
        AddPart(car, "Body", body, {0, 0.65f, 0}, paint, true);
        AddPart(car, "Cabin", cabin, {0, 1.3f, -0.2f}, glass, false);
        AddPart(car, "FrontBumper", bumper, {0, 0.45f, 2.15f}, paint, false);
        AddPart(car, "RearBumper", bumper, {0, 0.45f, -2.15f}, paint, false);
        for (int w = 0; w < 4; ++w) {
            // Bit 0 of w picks the side and w < 2 the front axle: w = 1 gives x 0.85, z 1.35 and w
            // = 2 gives x -0.85, z -1.35. The height equals the wheel radius, so the tyres touch
            // the floor at y 0.
            AddPart(car, "Wheel", wheel, {w % 2 ? 0.85f : -0.85f, 0.35f, w < 2 ? 1.35f : -1.35f}, tyre, false);
        }
        // Has to match the parts added above, with the bumper counted twice and the wheel four
        // times.
        triangles += long(body->triangleCount() + cabin->triangleCount() + 2 * bumper->triangleCount() +
                          4 * wheel->triangleCount());
    }
    return triangles;
}

void BuildScenery() {
    Object* sun = Object::Create("Sun");
    // From behind the cars, so that their shadows fall toward the camera.
    sun->transform().SetEulerAngles({45.0f, 150.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->lightType = engine::LightType::Directional;
    // The farthest car centres are about 47 units from the camera placed below.
    light->shadowDistance = 60.0f;
    Object::Create("Sky")->AddComponent<engine::Sky>();
    Object* floor = Object::Create("Floor");
    auto* r = floor->AddComponent<engine::MeshRenderer>();
    r->sharedMesh = MeshBuilder::Plane(200.0f, 200.0f, 8);
    r->sharedMaterial = engine::Material::Get("BenchFloor");
    r->sharedMaterial->color = {0.5f, 0.52f, 0.55f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Object* lamp = Object::Create("Lamp");
        lamp->transform().SetPosition({float(i) * 10.0f - 15.0f, 3.0f, 12.0f});
        auto* l = lamp->AddComponent<engine::Light>();
        // The lamps stand 10 apart, so with this range the lit areas of neighbours overlap.
        l->range = 9.0f;
        l->color = {1.0f, 0.8f, 0.5f, 1.0f};
    }
    const engine::ParticlePreset presets[] = {engine::ParticlePreset::Smoke, engine::ParticlePreset::Fire,
                                              engine::ParticlePreset::TyreSmoke, engine::ParticlePreset::Sparks};
    for (int i = 0; i < 4; ++i) {
        Object* o = Object::Create("Effect");
        // Inactive while the fields are set, so that the system first runs with its preset, cap
        // and rate in place.
        o->SetActive(false);
        o->transform().SetPosition({float(i) * 6.0f - 9.0f, 1.0f, 10.0f});
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->preset = presets[i];
        // Four systems of 50 make the 200 particles of the scene.
        ps->maxParticles = 50;
        ps->rateOverTime = 200.0f;  // kept full: 50 each
        o->SetActive(true);
    }
    Object* camera = Object::Create("Camera");
    camera->transform().SetPosition({0.0f, 9.0f, -16.0f});
    camera->transform().LookAt({0.0f, 0.0f, 12.0f});
    camera->AddComponent<engine::Camera>();
}

// A full-screen see-through quad drawn in the overlay, as the interface canvas would.
class StandInCanvas {
public:
    // Needs an open GL context and must succeed before Draw(). On failure `error` is what main
    // prints, and no vertex array is made.
    bool Build(std::string& error) {
        // Makes one oversized triangle from the vertex index alone: indices 0, 1 and 2 give (-1,
        // -1), (3, -1) and (-1, 3). It covers the whole screen, where vUv runs from 0 to 1.
        const char* vs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
})";
        // Alpha is 0.15 over the screen and 0.75 inside the upper-left panel, so every pixel is
        // blended.
        const char* fs = R"(
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float panel = step(0.05, vUv.x) * step(vUv.x, 0.4) * step(0.75, vUv.y) * step(vUv.y, 0.95);
    fragColor = vec4(0.1, 0.1, 0.15, 0.15 + 0.6 * panel);
})";
        if (!program_.Build("stand-in canvas", vs, fs, error)) return false;
        // Stays without attributes, but a core profile still wants a vertex array bound for a draw
        // call.
        glGenVertexArrays(1, &vertexArray_);
        return true;
    }
    // Sets the blending, program and vertex array it needs on each call and leaves them set
    // afterwards.
    void Draw() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        program_.Use();
        glBindVertexArray(vertexArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

private:
    engine::ShaderProgram program_;
    unsigned vertexArray_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    engine::Log::SetEcho(true);
    std::string error;
    if (!engine::Display::Open({.headless = false}, error)) {
        std::fprintf(stderr, "render_frame: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    const long triangles = BuildCars();
    BuildScenery();
    StandInCanvas canvas;
    if (!canvas.Build(error)) {
        std::fprintf(stderr, "render_frame: %s\n", error.c_str());
        return 1;
    }
    const engine::Subscription drawing = engine::Renderer::AddOverlay([&](int, int) { canvas.Draw(); });

    engine::World& world = engine::World::Get();
    long drawn = 0;
    // High first: the level the target is set for; then what the lower levels save.
    for (int level = engine::QualitySettings::kLevelCount - 1; level >= 0; --level) {
        engine::QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);  // warm up: uploads, particles at their cap
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            world.Frame(1.0f / 60);
            glFinish();  // count the GPU's work in the frame it belongs to
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const auto stats = world.GetSystem<engine::Renderer>()->lastFrame();
        drawn = stats.triangles;
        std::sort(ms.begin(), ms.end());
        std::printf("quality %d (%s): scene %dx%d, %d draw calls, %d shadow casters, %d particles, %d frames: "
                    "median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                    level, engine::QualitySettings::levelName(level).c_str(), stats.sceneWidth, stats.sceneHeight,
                    stats.drawCalls, stats.shadowCasters, stats.particles, frames, ms[ms.size() / 2],
                    ms[ms.size() * 95 / 100], ms.back());
    }
    std::printf("40 cars: %ld car triangles, %ld triangles drawn in view\n", triangles, drawn);
    if (argc > 2) {
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
        const std::string shot = engine::Renderer::Screenshot(argv[2]);
        if (!shot.empty()) std::fprintf(stderr, "%s\n", shot.c_str());
    }
    world.Reset();
    engine::Display::Close();
    return 0;
}
