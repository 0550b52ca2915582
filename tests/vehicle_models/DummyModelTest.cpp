/*
 * Builds each dummy model once from its spec and checks the resulting geometry: the ragdoll parts
 * with their hinges, and the single seated mesh that holds the same parts. Most tests read the
 * shared list from Dummies(), which keeps the order of DummyBuilder::Specs(), so an index into one
 * also fits the other. Placed() carries a part's bounds into the dummy's space, where Holds()
 * tests points against them with a tolerance. The last test builds a dummy of its own, from a
 * copied spec that it alters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeshChecks.h"
#include "platform/core/Log.h"
#include "platform/vehicle/models/DummyBuilder.h"

namespace {

using engine::DummyGeometry;
using mesh_checks::Pose;

// Built on first use and kept for the whole run, since the tests only read it. Tests that pick a
// model by number depend on the spec order, such as 2 for the child.
const std::vector<DummyGeometry>& Dummies() {
    static const std::vector<DummyGeometry> dummies = [] {
        std::vector<DummyGeometry> built;
        for (const auto& spec : engine::DummyBuilder::Specs()) built.push_back(engine::DummyBuilder::Build(spec));
        return built;
    }();
    return dummies;
}

// A part's bounds in the dummy's space.
engine::Bounds Placed(const DummyGeometry::Part& part) {
    return part.mesh->bounds().Transformed(Pose(part.position, part.rotation));
}

// Compares each axis on its own, so a point exactly on a face passes. With an extent of 0.1 and a
// tolerance of 0.005, p may be up to about 0.105 from the centre on that axis.
bool Holds(const engine::Bounds& b, const glm::vec3& p, float tolerance) {
    return glm::all(glm::lessThanEqual(glm::abs(p - b.center), b.extents + tolerance));
}

TEST(DummyModels, ThreeModelsToChooseFrom) {
    std::vector<std::string> names;
    for (const DummyGeometry& d : Dummies()) names.push_back(d.model);
    EXPECT_EQ(names, (std::vector<std::string>{"classic", "hybrid", "child"}));
}

TEST(DummyModels, RagdollPartsJoinUpAtTheirHinges) {
    const std::vector<std::string> expected = {"Hips", "Torso", "Head", "UpperArmLeft", "LowerArmLeft", "UpperArmRight",
                                               "LowerArmRight", "UpperLegLeft", "LowerLegLeft", "UpperLegRight",
                                               "LowerLegRight"};
    for (const DummyGeometry& dummy : Dummies()) {
        SCOPED_TRACE(dummy.model);
        // Ends the test on a wrong count, because expected is indexed by the dummy's part number
        // below.
        ASSERT_EQ(dummy.parts.size(), expected.size());
        EXPECT_EQ(dummy.parts[0].parent, -1) << "the hips carry the rest";
        for (size_t i = 0; i < dummy.parts.size(); ++i) {
            const DummyGeometry::Part& part = dummy.parts[i];
            SCOPED_TRACE(part.name);
            EXPECT_EQ(part.name, expected[i]);
            EXPECT_LT(glm::distance(part.size, part.mesh->bounds().size()), 1e-4f) << "the collider box is the part's";
            EXPECT_LT(glm::length(part.mesh->bounds().center), 1e-4f) << "the part's origin is its middle";
            // The root's parent is -1, which cannot be used as an index, and it has no hinge to
            // check.
            if (i == 0) continue;
            ASSERT_GE(part.parent, 0);
            ASSERT_LT(part.parent, static_cast<int>(i)) << "parents come first";
            const DummyGeometry::Part& parent = dummy.parts[part.parent];
            // The anchor is in the dummy's space, as are both placed boxes, so the same point can
            // be tested against the child and its parent.
            EXPECT_TRUE(Holds(Placed(part), part.jointAnchor, 0.005f)) << "the hinge is off the part";
            EXPECT_TRUE(Holds(Placed(parent), part.jointAnchor, 0.005f)) << "the hinge is off " << parent.name;
            EXPECT_NEAR(glm::length(part.jointAxis), 1.0f, 1e-5f);
            EXPECT_LE(part.jointMin, 0.0f) << "the seated pose is within the limits";
            EXPECT_GE(part.jointMax, 0.0f);
            // The comparison is strict: limits of -10 and 30 span exactly 40 and fail.
            EXPECT_GT(part.jointMax - part.jointMin, 40.0f) << "the limb can move";
        }
    }
}

TEST(DummyModels, LeftAndRightLimbsMirrorEachOther) {
    for (const DummyGeometry& dummy : Dummies()) {
        SCOPED_TRACE(dummy.model);
        for (const char* limb : {"UpperArm", "LowerArm", "UpperLeg", "LowerLeg"}) {
            SCOPED_TRACE(limb);
            const DummyGeometry::Part* left = nullptr;
            const DummyGeometry::Part* right = nullptr;
            for (const auto& p : dummy.parts) {
                if (p.name == std::string(limb) + "Left") left = &p;
                if (p.name == std::string(limb) + "Right") right = &p;
            }
            // A limb missing by name leaves its pointer null, so the test must end before the
            // reads below.
            ASSERT_TRUE(left && right);
            EXPECT_LT(left->position.x, 0.0f) << "left is -x";
            // Mirroring flips x alone: a left part at (-0.2, 0.3, 0.1) needs its right twin at
            // (0.2, 0.3, 0.1).
            EXPECT_LT(glm::distance(left->position * glm::vec3(-1, 1, 1), right->position), 1e-4f);
            EXPECT_LT(glm::distance(left->jointAnchor * glm::vec3(-1, 1, 1), right->jointAnchor), 1e-4f);
        }
    }
}

TEST(DummyModels, TheSeatedMeshIsTheRagdollAtRest) {
    for (const DummyGeometry& dummy : Dummies()) {
        SCOPED_TRACE(dummy.model);
        size_t vertices = 0;
        // Starts inside out, so the first part's corners replace both values.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& part : dummy.parts) {
            vertices += part.mesh->vertexCount();
            lo = glm::min(lo, Placed(part).min());
            hi = glm::max(hi, Placed(part).max());
        }
        const engine::Bounds all = engine::Bounds::FromMinMax(lo, hi);
        EXPECT_EQ(dummy.seated->vertexCount(), vertices);
        // A turned part's box is looser than its mesh, so the seated mesh sits inside their union.
        EXPECT_TRUE(Holds(all, dummy.seated->bounds().min(), 1e-4f));
        EXPECT_TRUE(Holds(all, dummy.seated->bounds().max(), 1e-4f));
        EXPECT_LT(dummy.seated->bounds().min().y, -0.1f) << "the feet are below the seat";
        EXPECT_GT(dummy.seated->bounds().max().z, 0.4f) << "the knees and feet are ahead of the hips";
    }
}

TEST(DummyModels, TheChildIsSmallAndEveryModelHasItsOwnColours) {
    const auto height = [](const DummyGeometry& d) { return d.seated->bounds().size().y; };
    EXPECT_LT(height(Dummies()[2]), 0.7f * height(Dummies()[0]));
    EXPECT_NEAR(height(Dummies()[1]), height(Dummies()[0]), 0.05f) << "the hybrid is adult sized";
    const auto& specs = engine::DummyBuilder::Specs();
    for (size_t i = 0; i < specs.size(); ++i) {
        for (size_t j = i + 1; j < specs.size(); ++j) EXPECT_NE(specs[i].bodyColor, specs[j].bodyColor);
    }
}

TEST(DummyModels, TheHeadCarriesBothColoursOfItsTargetMarks) {
    for (size_t i = 0; i < Dummies().size(); ++i) {
        const auto& spec = engine::DummyBuilder::Specs()[i];
        SCOPED_TRACE(spec.name);
        // Index 2 is the head in the part order that the ragdoll test pins down.
        const engine::Mesh& head = *Dummies()[i].parts[2].mesh;
        int a = 0, b = 0;
        for (const glm::vec4& c : head.colors()) {
            // An exact match, so a mark colour counts only if it reaches the vertices unchanged; a
            // blended or shaded one adds to neither count.
            a += c == spec.markColorA;
            b += c == spec.markColorB;
        }
        EXPECT_GT(a, 0);
        EXPECT_GT(b, 0);
    }
}

TEST(DummyModels, AnImpossibleSizeIsCorrectedAndSaid) {
    engine::DummyModelParams spec = engine::DummyBuilder::Specs()[0];
    spec.name = "giant";
    spec.scale = 8.0f;
    // Empties the log first, so the message looked for below can only come from this build.
    engine::Log::Clear();
    const DummyGeometry dummy = engine::DummyBuilder::Build(spec);
    EXPECT_TRUE(engine::Log::Contains("giant: scale"));
    EXPECT_LT(dummy.seated->bounds().size().y, 1.5f * 1.5f);
}

}  // namespace
