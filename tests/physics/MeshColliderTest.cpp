/*
 * Checks how a MeshCollider turns a ColliderMesh into a collision shape: which meshes it refuses,
 * what shape it makes with and without a body, and what happens when a new mesh is assigned to a
 * collider in use. Cube and Ball supply the meshes, HullProbe exposes the hull's corners, and
 * Reach measures how far a set of points extends in one direction. SetMesh is the entry to it all:
 * tests give it a good mesh first, then a bad or dented one, and compare the state before and
 * after. The fixture resets the world after each test, and table-driven tests also reset it before
 * each row.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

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
    // The three low bits of i pick the sign of x, y and z, so i = 5 (binary 101) gives (0.5, -0.5,
    // 0.5). The triangle indices rely on this numbering.
    for (int i = 0; i < 8; ++i) m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Faces wound outwards.
    m.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return m;
}

class MeshColliderTest : public PhysicsTest {};

// A mesh collider whose hull, as a body would collide with it, can be read.
class HullProbe : public MeshCollider {
public:
    // The hull's corners in Bullet's order.
    std::vector<glm::vec3> Corners() const {
        // The unique_ptr frees the shape on return, so the corners are copied out. The cast below
        // is unchecked: it holds only while MakeShape returns a convex hull for these arguments.
        // The unscaled points are in mesh units, matching the scale of 1 passed here.
        const std::unique_ptr<btCollisionShape> shape = MakeShape(glm::vec3(1.0f), true);
        const auto& hull = static_cast<const btConvexHullShape&>(*shape);
        std::vector<glm::vec3> corners;
        for (int i = 0; i < hull.getNumPoints(); ++i) {
            const btVector3& p = hull.getUnscaledPoints()[i];
            corners.push_back({p.x(), p.y(), p.z()});
        }
        return corners;
    }
};

// A ball of radius 1 m from 40 rings of 40 vertices, many more than a hull keeps.
ColliderMesh Ball() {
    constexpr int kRings = 40, kSegments = 40;
    ColliderMesh m;
    for (int r = 0; r < kRings; ++r) {
        // The half-ring offset keeps vertices off the poles: the first ring lies at 180 * 0.5 / 40
        // = 2.25 degrees and the last at 177.75. No two vertices coincide, and the 1600 of them
        // are numbered ring by ring.
        const float polar = glm::pi<float>() * (static_cast<float>(r) + 0.5f) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float around = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            m.vertices.push_back({std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)});
        }
    }
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // The modulo closes the seam: for s = 39, b is the first vertex of the same ring. The
            // small caps at the two poles stay open.
            const uint32_t a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
            const uint32_t c = a + kSegments, d = b + kSegments;
            m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

// How far the points reach along a direction.
float Reach(const std::vector<glm::vec3>& points, const glm::vec3& direction) {
    // Starts below any dot product, since with every point behind the origin the right answer is
    // negative and a start of 0 would hide it. An empty list gives minus infinity.
    float reach = -INFINITY;
    for (const glm::vec3& p : points) reach = std::max(reach, glm::dot(p, direction));
    return reach;
}

TEST_F(MeshColliderTest, DegenerateMeshesAreRefusedAndLeaveNoShape) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        ColliderMesh mesh;
    };
    // Each row breaks one thing only. In the second the indices are valid but the triangles have
    // no area; in the third, index 3 is one past the last of three vertices.
    const Case cases[] = {
        {"no triangles", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}}},
        {"every point on one line", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1, 2, 1, 2, 3}}},
        {"an index past the vertices", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}}},
        {"a vertex that is not a number", {{{0, 0, 0}, {1, nan, 0}, {0, 1, 0}}, {0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Cleared for each row, or the refusal logged by the row before would satisfy the check
        // below.
        engine::Log::Clear();
        Object* o = Object::Create("Dent");
        auto* collider = o->AddComponent<MeshCollider>();
        // A good mesh goes in first, so that there is a shape for the refused one to leave behind.
        // The cube lies well inside the 2 m sphere queried below and would be found if it were
        // still there.
        ASSERT_TRUE(collider->SetMesh(Cube()));
        EXPECT_FALSE(collider->SetMesh(c.mesh));
        EXPECT_TRUE(engine::Log::Contains("[MeshCollider] Dent: mesh refused"));
        EXPECT_TRUE(engine::Physics::OverlapSphere(glm::vec3(0.0f), 2.0f).empty()) << "the old shape is gone too";
        // Steps the world once with a collider that has no shape.
        Simulate(0.02f);
    }
}

TEST_F(MeshColliderTest, StaticMeshIsATriangleSurfaceAndAMovingOneIsItsHull) {
    // A ground of two triangles, and a cube mesh on a body that falls onto it.
    Object* ground = Object::Create("Ground");
    // Wound to face up: the edges 0 to 2 and 0 to 1 run along +z and +x, and their cross product
    // points along +y.
    ASSERT_TRUE(ground->AddComponent<MeshCollider>()->SetMesh(
        {{{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 2, 1, 1, 2, 3}}));
    Object* crate = Object::Create("Crate");
    crate->transform().SetPosition({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(crate->AddComponent<MeshCollider>()->SetMesh(Cube()));
    // Added after SetMesh, so the collider got its mesh before there was a body to make it a
    // moving one.
    crate->AddComponent<Rigidbody>();

    // The fall of 1.5 m takes about 0.55 s, which leaves the rest of the time to settle.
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
    // With neither gravity nor angular drag, the velocities should stay as they are, so a
    // difference found later comes from the change of shape.
    body->useGravity = false;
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
        // Takes the front from z = 0.5 to 0.2. The box then spans -0.5 to 0.2, whose middle is
        // -0.15.
        if (v.z > 0.0f) v.z -= 0.3f;
    }
    ASSERT_TRUE(collider->SetMesh(dented));
    const glm::vec3 recomputed = body->centerOfMass();
    EXPECT_NEAR(recomputed.z, -0.15f, 1e-3f) << "assigning a mesh computes it again: the box now ends at z = 0.2";
    // Has to follow SetMesh, which computes the centre anew and would overwrite a value set
    // earlier.
    body->SetCenterOfMass(saved);
    EXPECT_EQ(body->centerOfMass(), saved);

    // The origin moves in a straight line only because the centre of mass is back on it. With the
    // centre left at z = -0.15, the spin of 1 rad/s would carry the origin about 3 mm sideways in
    // this step, beyond the 1 mm allowed.
    const glm::vec3 before = car->transform().position();
    Simulate(0.02f);
    EXPECT_NEAR(glm::length(body->velocity() - velocity), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body->angularVelocity() - spin), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(car->transform().position() - (before + velocity * 0.02f)), 0.0f, 1e-3f)
        << "no jump when the shape changes";
}

TEST_F(MeshColliderTest, DentedHullIsTheHullOfTheDentedMeshBuiltAfresh) {
    // A dent looks again only at the vertices it moved; the hull must be the
    // one a collider given the dented mesh at once builds, corner for corner,
    // and in any direction reach within 3 cm as far as the mesh itself does.
    constexpr float kTolerance = 0.03f;
    using Dent = std::function<void(std::vector<glm::vec3>&)>;
    const Dent pushFrontIn = [](std::vector<glm::vec3>& v) {
        for (glm::vec3& p : v) {
            // Squeezes what lies beyond z = 0.6 to three tenths of its depth: z = 1.0 becomes 0.6
            // + 0.3 * 0.4 = 0.72.
            if (p.z > 0.6f) p.z = 0.6f + 0.3f * (p.z - 0.6f);
        }
    };
    // Vertex 1580 is 39 * 40 + 20, on the last ring next to the bottom pole, so it ends up at
    // about y = -1.6.
    const Dent pullOneOut = [](std::vector<glm::vec3>& v) { v[1580] *= 1.6f; };
    const Dent pushSideIn = [](std::vector<glm::vec3>& v) {
        for (glm::vec3& p : v) {
            if (p.x < -0.5f && p.y > -0.2f) p.x *= 0.8f;
        }
    };
    struct Case {
        const char* what;
        std::vector<Dent> dents;  // one after another on the same collider
    };
    const Case cases[] = {
        {"the front pushed in: its outermost vertices went in", {pushFrontIn}},
        {"one vertex pulled out past every other", {pullOneOut}},
        {"a vertex moved onto the outermost one, earlier in the list: the earlier wins as before",
         {pullOneOut, [](std::vector<glm::vec3>& v) { v[5] = v[1580]; }}},
        {"three dents in a row, the last on the front again", {pushSideIn, pullOneOut, pushFrontIn}},
        {"dented, then mended back to the whole ball", {pushFrontIn, [](std::vector<glm::vec3>& v) { v = Ball().vertices; }}},
    };
    std::vector<glm::vec3> directions;
    for (int i = 0; i < 500; ++i) {
        // A spiral over the unit sphere: even steps in y cover equal areas, and turning by 2.4
        // rad, close to the golden angle, keeps neighbouring directions from lining up.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 500.0f, r = std::sqrt(1.0f - y * y);
        directions.push_back({r * std::cos(2.4f * static_cast<float>(i)), y, r * std::sin(2.4f * static_cast<float>(i))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        auto* dented = Object::Create("Dented")->AddComponent<HullProbe>();
        ASSERT_TRUE(dented->SetMesh(Ball()));
        ColliderMesh mesh = Ball();
        // The dents add up in mesh, and the hull is checked after each, so a mistake in an early
        // dent shows before a later one can cover it.
        for (const Dent& dent : c.dents) {
            dent(mesh.vertices);
            ASSERT_TRUE(dented->SetMesh(mesh));
            auto* fresh = Object::Create("Fresh")->AddComponent<HullProbe>();
            ASSERT_TRUE(fresh->SetMesh(mesh));
            const std::vector<glm::vec3> corners = dented->Corners();
            // Compares count, order and exact coordinates. There is no tolerance, because both
            // hulls should pick the same vertices of the same mesh.
            ASSERT_EQ(corners, fresh->Corners());
            ASSERT_GT(corners.size(), 100u) << "the hull keeps the outline";
            ASSERT_LT(corners.size(), mesh.vertices.size());
            for (const glm::vec3& d : directions) {
                ASSERT_LE(Reach(corners, d), Reach(mesh.vertices, d)) << "the hull's corners are the mesh's vertices";
                ASSERT_GE(Reach(corners, d), Reach(mesh.vertices, d) - kTolerance) << d.x << " " << d.y << " " << d.z;
            }
        }
    }
}

}  // namespace
