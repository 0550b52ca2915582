/*
 * Checks engine::Mesh on its own (normals, revisions, the messages of IsValid) and then the way
 * MeshRenderer shares or copies meshes and materials. Small meshes come from Triangle() or
 * MeshBuilder, are edited through EditPositions or SetTriangles, and have their normals and bounds
 * recalculated by explicit calls before these are read. The renderer tests create objects in the
 * global World, which their fixture empties after each test.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Mesh;

// A valid mesh for tests to change or break. Its winding 0, 2, 1 makes cross(b - a, c - a) point
// to +y. The broken cases count on its three vertices and on the name "tri", which the error text
// must quote.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "tri";
    mesh->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->SetTriangles({0, 2, 1});
    mesh->RecalculateNormals();
    return mesh;
}

TEST(MeshTest, RecalculatedNormalsFollowADentedFace) {
    auto plane = engine::MeshBuilder::Plane(2.0f, 2.0f, 2);
    // The middle vertex of the 3x3 grid pushed down: the four quads around it tilt towards it.
    auto& positions = plane->EditPositions();
    positions[4].y = -0.5f;
    plane->RecalculateBounds();
    plane->RecalculateNormals();
    EXPECT_NEAR(plane->bounds().min().y, -0.5f, 1e-6f);
    EXPECT_NEAR(glm::length(plane->normals()[4]), 1.0f, 1e-5f);
    EXPECT_NEAR(plane->normals()[4].y, 1.0f, 1e-5f);  // symmetric around the dent
    EXPECT_GT(plane->normals()[1].x, 0.1f);           // the edge vertex at x = -1 leans towards it
    EXPECT_LT(plane->normals()[1].y, 0.99f);
}

// A partial update after some vertices moved must give exactly the normals
// of a whole-mesh pass, also after the triangles changed under it.
struct PartialNormalsCase {
    const char* what;
    std::vector<uint32_t> moved;  // of the 5x5 grid of a 4x4 plane
    bool halveTriangles;          // every other triangle is dropped before the vertices move
};

class PartialNormalsTest : public ::testing::TestWithParam<PartialNormalsCase> {};

// Two copies of one plane get the same pushes; one is updated by the list of moved vertices, the
// other as a whole, and the normals are compared vertex by vertex.
TEST_P(PartialNormalsTest, MatchTheWholeMeshPass) {
    const PartialNormalsCase& c = GetParam();
    auto partial = engine::MeshBuilder::Plane(2.0f, 2.0f, 4);
    partial->RecalculateNormals(std::vector<uint32_t>{12});  // builds what the partial update keeps
    if (c.halveTriangles) {
        const std::vector<uint32_t>& all = partial->triangles();
        std::vector<uint32_t> kept;
        // Six indices are two triangles, so copying the first three of each six keeps one of the
        // two: 96 indices become 48, or 16 triangles. The list is built apart because all refers
        // to the mesh's own triangles.
        for (size_t t = 0; t < all.size(); t += 6) kept.insert(kept.end(), all.begin() + t, all.begin() + t + 3);
        partial->SetTriangles(kept);
        // Dropping triangles changes normals all over the plane, also far from the vertices moved
        // later. Without this whole pass the partial mesh would keep old normals there and fail
        // the comparison.
        partial->RecalculateNormals();
    }
    auto whole = partial->Clone();
    for (uint32_t v : c.moved) {
        // The push depends on the index, so neighbours move differently and a patch bends instead
        // of shifting as one piece: vertex 7 moves by (0.1, -0.65, 0.07), vertex 12 by (0, -0.9,
        // 0.07).
        const glm::vec3 push(0.1f * static_cast<float>(v % 3), -0.3f - 0.05f * static_cast<float>(v), 0.07f);
        partial->EditPositions()[v] += push;
        whole->EditPositions()[v] += push;
    }
    // Taken after the edits, so that only the recalculation can raise it. This holds for the empty
    // list too: the "nothing moved" case also expects a higher revision.
    const auto revision = partial->revision();
    partial->RecalculateNormals(c.moved);
    whole->RecalculateNormals();
    EXPECT_GT(partial->revision(), revision);
    ASSERT_EQ(partial->normals().size(), whole->normals().size());
    for (size_t v = 0; v < whole->normals().size(); ++v) {
        // Compared exactly, with no tolerance: float sums depend on their order, so even adding
        // the same faces in another order could fail here.
        EXPECT_EQ(partial->normals()[v], whole->normals()[v]) << c.what << ", vertex " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartialNormalsTest,
    ::testing::Values(PartialNormalsCase{"middle", {12}, false}, PartialNormalsCase{"corner", {0}, false},
                      PartialNormalsCase{"a dented patch", {6, 7, 8, 11, 12, 13, 16, 17, 18}, false},
                      PartialNormalsCase{"an edge after half the triangles went", {2, 7}, true},
                      PartialNormalsCase{"nothing moved", {}, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in these names, so "a dented
        // patch" becomes a_dented_patch.
        for (char& ch : name) if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

TEST(MeshTest, EveryChangeRaisesTheRevisionButOnlyTrianglesRaiseTheTriangleRevision) {
    auto mesh = Triangle();
    const auto revision = mesh->revision();
    const auto triangles = mesh->triangleRevision();
    // No recalculation follows, so the edit alone has to raise the revision.
    mesh->EditPositions()[0].y = 0.1f;
    EXPECT_GT(mesh->revision(), revision);
    EXPECT_EQ(mesh->triangleRevision(), triangles);
    // The same three vertices wound the other way: the triangle count stays the same, yet the
    // triangle revision must rise.
    mesh->SetTriangles({0, 1, 2});
    EXPECT_GT(mesh->triangleRevision(), triangles);
}

struct BrokenCase {
    const char* what;
    std::function<void(Mesh&)> breakIt;
    const char* message;
};

class BrokenMeshTest : public ::testing::TestWithParam<BrokenCase> {};

// Each case spoils one thing in a valid triangle, and the error must hold both the mesh's name and
// the case's message. With index 3 at place 2, for example, only 0 to 2 would be valid.
TEST_P(BrokenMeshTest, IsReportedWithWhatIsWrong) {
    auto mesh = Triangle();
    GetParam().breakIt(*mesh);
    std::string error;
    EXPECT_FALSE(mesh->IsValid(error));
    EXPECT_NE(error.find("mesh \"tri\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMeshTest,
    ::testing::Values(
        BrokenCase{"index past the end", [](Mesh& m) { m.SetTriangles({0, 1, 3}); }, "triangle index 3 at 2 is past the 3 vertices"},
        BrokenCase{"half a triangle", [](Mesh& m) { m.SetTriangles({0, 1}); }, "2 triangle indices is not a multiple of 3"},
        BrokenCase{"normals missing", [](Mesh& m) { m.SetNormals({}); }, "0 normals for 3 vertices"},
        BrokenCase{"colours short", [](Mesh& m) { m.SetColors({glm::vec4(1.0f)}); }, "1 colours for 3 vertices"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

class MeshRendererTest : public ::testing::Test {
protected:
    // MeshRenderer::all() spans the whole world, so renderers left from an earlier test would
    // upset the counts below.
    void TearDown() override { engine::World::Get().Reset(); }
};

// Two cars share a body mesh; denting one car's instance leaves the other and the shared mesh alone.
TEST_F(MeshRendererTest, InstanceCopyChangesNeverReachTheSharedMesh) {
    auto shared = engine::MeshBuilder::Box(glm::vec3(1.0f), 2);
    auto* a = engine::Object::Create("CarA")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::Object::Create("CarB")->AddComponent<engine::MeshRenderer>();
    a->sharedMesh = shared;
    b->sharedMesh = shared;
    // A copy, not a reference, so the later checks compare with the old position even if the
    // shared mesh were changed.
    const glm::vec3 before = shared->positions()[0];

    const auto& dented = a->instanceMesh();
    EXPECT_EQ(a->instanceMesh(), dented) << "the copy is made once";
    dented->EditPositions()[0] += glm::vec3(0.0f, 0.0f, 0.3f);

    EXPECT_EQ(a->mesh(), dented) << "the copy is what is drawn";
    EXPECT_EQ(b->mesh(), shared);
    EXPECT_EQ(shared->positions()[0], before);
    EXPECT_NE(dented->positions()[0], before);
}

// Repainting a shared material repaints every renderer using it; an instance material stays private.
TEST_F(MeshRendererTest, SharedMaterialRepaintsAllButAnInstanceMaterialIsPrivate) {
    auto paint = engine::Material::Get("MeshRendererTestPaint");
    auto* a = engine::Object::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::Object::Create("B")->AddComponent<engine::MeshRenderer>();
    auto* c = engine::Object::Create("C")->AddComponent<engine::MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = c->sharedMaterial = paint;
    // All three start on the same paint; c takes its own copy here, before the repaint below, and
    // so must stay green while a and b turn red.
    c->instanceMaterial()->color = glm::vec4(0, 1, 0, 1);

    engine::Material::Get("MeshRendererTestPaint")->color = glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(a->material()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->material()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(c->material()->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOfActiveObjectsAreListed) {
    auto* shown = engine::Object::Create("Shown")->AddComponent<engine::MeshRenderer>();
    auto* hidden = engine::Object::Create("Hidden")->AddComponent<engine::MeshRenderer>();
    auto* disabled = engine::Object::Create("Disabled")->AddComponent<engine::MeshRenderer>();
    hidden->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    // An assertion that stops the test, as the next line reads element 0.
    ASSERT_EQ(engine::MeshRenderer::all().size(), 1u);
    EXPECT_EQ(engine::MeshRenderer::all()[0], shown);
    hidden->gameObject().SetActive(true);
    // Two, not three: the reactivated object's renderer is listed again, while the disabled one
    // stays out although its object is active.
    EXPECT_EQ(engine::MeshRenderer::all().size(), 2u);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    auto* r = engine::Object::Create("Box")->AddComponent<engine::MeshRenderer>();
    r->sharedMesh = engine::MeshBuilder::Box({2.0f, 1.0f, 1.0f});
    r->transform().SetPosition({10.0f, 0.0f, 0.0f});
    r->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const engine::Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);  // turned a quarter: the long side lies along z
    EXPECT_NEAR(b.size().z, 2.0f, 1e-5f);
}

}  // namespace
