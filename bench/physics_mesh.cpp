// Cost of denting a car's collider: replacing a 2,000-triangle convex mesh
// collider on a moving body, hull and body rebuild included (target: at most 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A closed ellipsoid of 1,922 triangles, about the size of a car body.
engine::ColliderMesh BodyMesh() {
    // Poles aside there are 31 rings of 31 vertices, 963 vertices in all. Each segment has 30
    // quads of two triangles plus one triangle at each pole: 31 * 62 = 1,922.
    constexpr int kRings = 32, kSegments = 31;
    engine::ColliderMesh m;
    m.vertices.push_back({0.0f, 0.7f, 0.0f});
    for (int r = 1; r < kRings; ++r) {
        const float theta = glm::pi<float>() * r / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 2.0f * glm::pi<float>() * s / kSegments;
            m.vertices.push_back({0.9f * std::sin(theta) * std::cos(phi), 0.7f * std::cos(theta),
                                  2.2f * std::sin(theta) * std::sin(phi)});
        }
    }
    m.vertices.push_back({0.0f, -0.7f, 0.0f});
    // Vertex 0 is the top pole, so ring 1 starts at 1 and ring 2 at 32. The modulo closes the
    // seam: ring(1, 31) is ring(1, 0) again.
    const auto ring = [](int r, int s) { return static_cast<uint32_t>(1 + (r - 1) * kSegments + s % kSegments); };
    const auto last = static_cast<uint32_t>(m.vertices.size() - 1);
    for (int s = 0; s < kSegments; ++s) {
        // The caps and the quads are all wound so that the faces point outwards.
        m.triangles.insert(m.triangles.end(), {0, ring(1, s + 1), ring(1, s)});
        for (int r = 1; r + 1 < kRings; ++r) {
            m.triangles.insert(m.triangles.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s)});
            m.triangles.insert(m.triangles.end(), {ring(r, s + 1), ring(r + 1, s + 1), ring(r + 1, s)});
        }
        m.triangles.insert(m.triangles.end(), {last, ring(kRings - 1, s), ring(kRings - 1, s + 1)});
    }
    return m;
}

void BM_ReplaceConvexMeshCollider(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::World& world = engine::World::Get();
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so each call starts from an empty world.
    world.Reset();
    engine::Object* car = engine::Object::Create("Car");
    auto* collider = car->AddComponent<engine::MeshCollider>();
    engine::ColliderMesh mesh = BodyMesh();
    collider->SetMesh(mesh);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({0.0f, 0.0f, 20.0f});
    // One frame lets the first collider and body take hold before anything is timed.
    world.Frame(0.02f);
    float depth = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        // A dent at the front that grows with every impact.
        depth += 0.001f;
        // The dents add up in mesh: the third moves a vertex by 0.003, 0.006 in all. Vertices at
        // or behind z = 1.8 stay put. Both this and the copy below are kept out of the timing.
        for (glm::vec3& v : mesh.vertices) {
            if (v.z > 1.8f) v.z -= depth;
        }
        engine::ColliderMesh dented = mesh;
        state.ResumeTiming();
        // Read before the swap and written back after it, so that the new shape does not shift the
        // centre of mass.
        const glm::vec3 com = body->centerOfMass();
        collider->SetMesh(std::move(dented));
        body->SetCenterOfMass(com);
        // Flushing inside the timed part charges the pending rebuild to this iteration instead of
        // leaving it for a later step.
        engine::PhysicsWorld::Get().Flush();
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles.size() / 3);
    world.Reset();
}
BENCHMARK(BM_ReplaceConvexMeshCollider)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
