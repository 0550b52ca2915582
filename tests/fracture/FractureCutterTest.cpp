/*
 * Cuts boxes into bricks, chunks and shards and checks the resulting geometry directly, without a
 * world or physics. Cut takes a pattern, a box size, a piece count and a seed; a piece's mesh is
 * placed relative to the piece's centre, and that centre relative to the middle of the box. The
 * tests cover filling and counting, repeatability by seed, and which patterns report a box size.
 */
#include <gtest/gtest.h>

#include "platform/fracture/FractureCutter.h"

namespace {

using engine::FractureCutter;
using engine::FracturePattern;

struct CutCase {
    FracturePattern pattern;
    glm::vec3 size;
    int count;
};

// Every pattern fills the whole box with exactly the pieces asked for.
TEST(FractureCutterTest, PiecesFillTheBoxWithTheCountAskedFor) {
    const CutCase cases[] = {
        {FracturePattern::Bricks, {4.0f, 2.5f, 0.3f}, 60},  // a brick wall
        {FracturePattern::Bricks, {4.0f, 2.5f, 0.3f}, 7},   // few courses
        {FracturePattern::Bricks, {1.0f, 1.0f, 0.2f}, 1},   // one brick is the whole
        {FracturePattern::Chunks, {4.0f, 2.5f, 0.3f}, 40},  // a concrete crash wall
        {FracturePattern::Chunks, {12.0f, 3.0f, 1.0f}, 120},
        {FracturePattern::Shards, {2.5f, 2.2f, 0.04f}, 36},  // a glass pane
        {FracturePattern::Shards, {1.0f, 3.0f, 0.02f}, 5},   // a tall narrow pane
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.pattern)) + " x" + std::to_string(c.count));
        const auto pieces = FractureCutter::Cut(c.pattern, c.size, c.count, 4);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.count);
        float volume = 0.0f;
        for (const engine::FracturePiece& p : pieces) {
            ASSERT_NE(p.mesh, nullptr);
            EXPECT_GT(p.volume, 0.0f);
            volume += p.volume;
            const engine::Bounds& b = p.mesh->bounds();
            // Mesh bounds are local to the piece, so adding its centre gives box coordinates: a
            // wall 4 wide must stay within -2 and 2 on x.
            const glm::vec3 lo = p.center + b.min(), hi = p.center + b.max();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(lo[axis], -c.size[axis] * 0.5f - 1e-4f) << "axis " << axis;
                EXPECT_LE(hi[axis], c.size[axis] * 0.5f + 1e-4f) << "axis " << axis;
            }
        }
        // With the pieces held inside the box, too small a sum means gaps and too large a one
        // overlaps. The margin is a thousandth of the box: 4 x 2.5 x 0.3 = 3 allows 0.003 either
        // way.
        EXPECT_NEAR(volume, c.size.x * c.size.y * c.size.z, 1e-3f * c.size.x * c.size.y * c.size.z);
    }
}

TEST(FractureCutterTest, TheSameSeedCutsTheSamePiecesAndAnotherCutsOthers) {
    const glm::vec3 size{4.0f, 2.5f, 0.3f};
    const auto a = FractureCutter::Cut(FracturePattern::Chunks, size, 30, 9);
    const auto b = FractureCutter::Cut(FracturePattern::Chunks, size, 30, 9);
    const auto c = FractureCutter::Cut(FracturePattern::Chunks, size, 30, 10);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared without tolerance: one seed must repeat the same numbers and the same order of
        // pieces.
        EXPECT_EQ(a[i].center, b[i].center);
        EXPECT_EQ(a[i].mesh->positions(), b[i].mesh->positions());
        differs = differs || a[i].center != c[i].center;
    }
    EXPECT_TRUE(differs);
}

TEST(FractureCutterTest, BricksAreBoxesAndSlabsAreNot) {
    for (const auto& p : FractureCutter::Cut(FracturePattern::Bricks, {4.0f, 2.5f, 0.3f}, 20, 1)) {
        EXPECT_FLOAT_EQ(p.boxSize.z, 0.3f);
        EXPECT_NEAR(p.boxSize.x * p.boxSize.y * p.boxSize.z, p.volume, 1e-5f);
    }
    // A zero boxSize marks a piece that is not a box, so it is no real extent.
    for (const auto& p : FractureCutter::Cut(FracturePattern::Shards, {2.0f, 2.0f, 0.03f}, 20, 1)) {
        EXPECT_EQ(p.boxSize, glm::vec3(0.0f));
    }
}

}  // namespace
