/*
 * Checks mesh colliders from assignment to motion: which meshes are refused, how static and moving
 * ones collide, and what a changed mesh does to a body. Cube supplies a known good shape that the
 * tests replace, drop or dent. Since SetMesh both swaps the shape and recomputes the centre of
 * mass, code that wants the old centre must set it again afterwards, as the last test does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

using engine::ColliderMesh;
using engine::MeshCollider;
using engine::Object;
using engine::Rigidbody;

// A closed cube of edge 1 centred on the origin.
ColliderMesh Cube() {
    ColliderMesh m;
    // The bits of i pick the sign on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5 is
    // binary 101, so it lies at (0.5, -0.5, 0.5). The triangle indices rely on this numbering.
    for (int i = 0; i < 8; ++i) m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Faces wound outwards.
    m.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
}

class MeshColliderTest : public PhysicsTest {};

TEST_F(MeshColliderTest, DegenerateMeshesAreRefusedAndLeaveNoShape) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        ColliderMesh mesh;
    };
    const Case cases[] = {
        {"no triangles", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}}},
        {"every point on one line", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1, 2, 1, 2, 3}}},
        {"an index past the vertices", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}}},
        {"a vertex that is not a number", {{{0, 0, 0}, {1, nan, 0}, {0, 1, 0}}, {0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Log::Clear();
        Object* o = Object::Create("Dent");
        auto* collider = o->AddComponent<MeshCollider>();
        // A good mesh goes in first so that there is a shape to lose; the empty overlap below then
        // proves that a refusal removes it.
        ASSERT_TRUE(collider->SetMesh(Cube()));
        EXPECT_FALSE(collider->SetMesh(c.mesh));
        EXPECT_TRUE(engine::Log::Contains("[MeshCollider] Dent: mesh refused"));
        EXPECT_TRUE(engine::Physics::OverlapSphere(glm::vec3(0.0f), 2.0f).empty()) << "the old shape is gone too";
        // A step with a collider that has no shape has to pass as well.
        Simulate(0.02f);
    }
}

TEST_F(MeshColliderTest, StaticMeshIsATriangleSurfaceAndAMovingOneIsItsHull) {
    // A ground of two triangles, and a cube mesh on a body that falls onto it.
    Object* ground = Object::Create("Ground");
    // Both triangles are wound so that their normals point up, towards the falling crate.
    ASSERT_TRUE(ground->AddComponent<MeshCollider>()->SetMesh(
        {{{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 2, 1, 1, 2, 3}}));
    Object* crate = Object::Create("Crate");
    crate->transform().SetPosition({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(crate->AddComponent<MeshCollider>()->SetMesh(Cube()));
    crate->AddComponent<Rigidbody>();

    // The crate's underside starts 1.5 m up and lands after about 0.55 s, which leaves over a
    // second to settle.
    Simulate(2.0f);

    // Bullet's hull wears a 4 cm skin.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.06f);
}

TEST_F(MeshColliderTest, DentedColliderKeepsTheBodysVelocityAndItsCentreOfMassOnceSetBack) {
    Object* car = Object::Create("Car");
    car->transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto* collider = car->AddComponent<MeshCollider>();
    ASSERT_TRUE(collider->SetMesh(Cube()));
    auto* body = car->AddComponent<Rigidbody>();
    body->useGravity = false;
    // Without angular drag the spin stays constant, so any change after the dent would come from
    // the mesh swap.
    body->angularDrag = 0.0f;
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 1.0f, 0.0f});
    Simulate(0.1f);
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 spin = body->angularVelocity();
    const glm::vec3 saved = body->centerOfMass();
    EXPECT_LT(glm::length(saved), 1e-4f) << "a cube's centre";

    // The front face pushed in by 0.3 m: the volume's centre moves back.
    ColliderMesh dented = collider->mesh();
    for (glm::vec3& v : dented.vertices) {
        if (v.z > 0.0f) v.z -= 0.3f;
    }
    ASSERT_TRUE(collider->SetMesh(dented));
    const glm::vec3 recomputed = body->centerOfMass();
    // The box now spans z from -0.5 to 0.2, so its middle is (-0.5 + 0.2) / 2 = -0.15.
    EXPECT_NEAR(recomputed.z, -0.15f, 1e-3f) << "assigning a mesh computes it again: the box now ends at z = 0.2";
    // Left at -0.15, the centre would make the 1 rad/s spin swing the car's origin by 0.15 * 0.02
    // = 0.003 m in one step, three times the tolerance of the position check below.
    body->SetCenterOfMass(saved);
    EXPECT_EQ(body->centerOfMass(), saved);

    const glm::vec3 before = car->transform().position();
    Simulate(0.02f);
    EXPECT_NEAR(glm::length(body->velocity() - velocity), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body->angularVelocity() - spin), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(car->transform().position() - (before + velocity * 0.02f)), 0.0f, 1e-3f)
        << "no jump when the shape changes";
}

}  // namespace
