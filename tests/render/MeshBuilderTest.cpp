#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 size;    // expected bounds
    bool closed;       // a solid whose faces all look away from a point inside it
    glm::vec3 inside;  // that point
};

const ShapeCase kShapes[] = {
    {"box", [] { return MeshBuilder::Box({2.0f, 1.0f, 4.0f}, 3); }, {2.0f, 1.0f, 4.0f}, true, {}},
    // Segment counts that are multiples of 4 reach the full diameter on both axes.
    {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, {1.0f, 2.0f, 1.0f}, true, {}},
    // The axle of a wheel is x: its width lies along x.
    {"wheel", [] { return MeshBuilder::Wheel(0.4f, 0.3f, 16); }, {0.3f, 0.8f, 0.8f}, true, {}},
    {"sphere", [] { return MeshBuilder::Sphere(1.0f, 16, 8); }, {2.0f, 2.0f, 2.0f}, true, {}},
    {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 12); }, {1.0f, 3.0f, 1.0f}, true, {}},
    // The slope passes through the ramp's bounding centre: look from the wedge's centroid.
    {"ramp", [] { return MeshBuilder::Ramp({3.0f, 1.0f, 5.0f}); }, {3.0f, 1.0f, 5.0f}, true, {0.0f, -1.0f / 6, 5.0f / 6}},
    {"plane", [] { return MeshBuilder::Plane(6.0f, 8.0f, 2); }, {6.0f, 0.0f, 8.0f}, false, {}},
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is drawable, has the size asked for, and its triangles are wound
// so that the side the renderer keeps (cross(b - a, c - a)) faces outwards
// and agrees with the stored normals.
TEST_P(ShapeTest, HasItsSizeAndOutwardFaces) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.build();
    std::string error;
    ASSERT_TRUE(mesh->IsValid(error)) << error;
    ASSERT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 size = mesh->bounds().size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 1e-4f) << "axis " << axis;

    const auto& p = mesh->positions();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        const glm::vec3 centroid = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.0f;
        const glm::vec3 away = c.closed ? centroid - c.inside : glm::vec3(0, 1, 0);
        EXPECT_GT(glm::dot(face, away), 0.0f) << "triangle " << i / 3 << " faces inwards";
        EXPECT_GT(glm::dot(glm::normalize(face), mesh->normals()[t[i]]), 0.99f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A box fine enough to dent: each face is a grid of segments x segments quads.
TEST(MeshBuilderTest, BoxSegmentsSplitEveryFace) {
    EXPECT_EQ(MeshBuilder::Box(glm::vec3(1.0f), 1)->triangleCount(), 6u * 2u);
    EXPECT_EQ(MeshBuilder::Box(glm::vec3(1.0f), 4)->triangleCount(), 6u * 4u * 4u * 2u);
    EXPECT_EQ(MeshBuilder::Box(glm::vec3(1.0f), 4)->vertexCount(), 6u * 5u * 5u);
}

TEST(MeshBuilderTest, MergeCarriesPartsWithTheirColoursAndKeepsMirroredPartsOutward) {
    const auto box = MeshBuilder::Box(glm::vec3(1.0f));
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 0.0f, 0.0f));
    const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-3.0f, 0.0f, 0.0f)), glm::vec3(-1, 1, 1));
    const auto merged = MeshBuilder::Merge({{box, moved, {1, 0, 0, 1}}, {box, mirrored, {0, 0, 1, 1}}}, "pair");

    std::string error;
    ASSERT_TRUE(merged->IsValid(error)) << error;
    EXPECT_EQ(merged->vertexCount(), box->vertexCount() * 2);
    EXPECT_NEAR(merged->bounds().size().x, 7.0f, 1e-5f);
    EXPECT_EQ(merged->colors().front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->colors().back(), glm::vec4(0, 0, 1, 1));
    const auto& p = merged->positions();
    const auto& t = merged->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        const glm::vec3 centroid = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.0f;
        const glm::vec3 partCentre(centroid.x > 0 ? 3.0f : -3.0f, 0.0f, 0.0f);
        EXPECT_GT(glm::dot(face, centroid - partCentre), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(glm::normalize(face), merged->normals()[t[i]]), 0.99f) << "triangle " << i / 3;
    }
}

TEST(MeshBuilderTest, TooFewSegmentsAreRaisedWithALogLine) {
    const auto box = MeshBuilder::Box(glm::vec3(1.0f), 0);
    EXPECT_EQ(box->triangleCount(), 12u);
    const auto cylinder = MeshBuilder::Cylinder(1.0f, 1.0f, 1);
    std::string error;
    EXPECT_TRUE(cylinder->IsValid(error)) << error;
}

}  // namespace
