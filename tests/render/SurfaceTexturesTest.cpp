#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/SurfaceTextures.h"

namespace {

using engine::SurfaceTextures;
constexpr int N = SurfaceTextures::kSize;

// Mean difference of brightness between column x and the next one (wrapping round).
double ColumnStep(const engine::Image& image, int x) {
    double sum = 0.0;
    for (int y = 0; y < N; ++y) {
        const auto a = image.At(x, y), b = image.At((x + 1) % N, y);
        sum += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) / 3.0;
    }
    return sum / N;
}

double RowStep(const engine::Image& image, int y) {
    double sum = 0.0;
    for (int x = 0; x < N; ++x) {
        const auto a = image.At(x, y), b = image.At(x, (y + 1) % N);
        sum += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) / 3.0;
    }
    return sum / N;
}

// A texture repeats across a wall or a road: its last column must run on into
// its first as smoothly as any two neighbouring columns do, or a seam shows
// every few metres.
TEST(SurfaceTexturesTest, EveryTextureRepeatsWithoutASeam) {
    for (const std::string& name : SurfaceTextures::names()) {
        SCOPED_TRACE(name);
        const engine::Image* image = SurfaceTextures::Find(name);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, N);
        double columns = 0.0, rows = 0.0;
        for (int i = 0; i < N - 1; ++i) {
            columns += ColumnStep(*image, i);
            rows += RowStep(*image, i);
        }
        columns /= N - 1;
        rows /= N - 1;
        // Patterns with hard lines (bricks, slabs, planks) have steps of their own; a seam is far larger.
        EXPECT_LE(ColumnStep(*image, N - 1), columns * 2.5 + 6.0) << "a seam between the right and left edges";
        EXPECT_LE(RowStep(*image, N - 1), rows * 2.5 + 6.0) << "a seam between the bottom and top edges";
    }
}

// A texture adds detail to a material and keeps its colour: on average a
// texel tints it by about one, so a red barrier stays as red as it was painted.
TEST(SurfaceTexturesTest, TexturesKeepTheirMaterialsColourOnAverage) {
    for (const std::string& name : SurfaceTextures::names()) {
        SCOPED_TRACE(name);
        const engine::Image& image = *SurfaceTextures::Find(name);
        double tint = 0.0;
        int tinted = 0;
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                const auto p = image.At(x, y);
                if (p.a < 255) continue;
                tint += (p.r + p.g + p.b) / 3.0 / 255.0 * 2.0;
                ++tinted;
            }
        }
        ASSERT_GT(tinted, N * N / 2) << "most of a surface shows its material";
        EXPECT_NEAR(tint / tinted, 0.95, 0.12);
        EXPECT_GT(SurfaceTextures::tileMetres(name), 0.0f);
    }
}

// Bricks sit in grey mortar: a bed joint under every one of the sixteen
// courses, evenly spaced bricks along each, and the vertical joints of one
// course in the middle of the bricks of the next.
TEST(SurfaceTexturesTest, BricksAreLaidInStaggeredCoursesWithMortarJoints) {
    const engine::Image& brick = *SurfaceTextures::Find("brick");
    const auto isMortar = [&](int x, int y) { return brick.At((x + N) % N, (y + N) % N).a == 0; };
    const auto isBed = [&](int y) {
        for (int x = 0; x < N; ++x) {
            if (!isMortar(x, y)) return false;
        }
        return true;
    };
    const auto jointsAlong = [&](int y) {
        std::vector<int> starts;
        for (int x = 0; x < N; ++x) {
            if (isMortar(x, y) && !isMortar(x - 1, y)) starts.push_back(x);
        }
        return starts;
    };
    constexpr int course = N / 16, length = N / 4;
    std::vector<int> beds;
    for (int y = 0; y < N; ++y) {
        if (isBed(y) && !isBed(y - 1)) beds.push_back(y);
    }
    ASSERT_EQ(beds.size(), 16u);
    for (size_t i = 0; i < beds.size(); ++i) {
        SCOPED_TRACE("course " + std::to_string(i));
        EXPECT_EQ((beds[(i + 1) % beds.size()] - beds[i] + N) % N, course) << "courses of one height";
        const std::vector<int> joints = jointsAlong(beds[i] + course / 2);
        const std::vector<int> above = jointsAlong(beds[(i + 1) % beds.size()] + course / 2);
        ASSERT_EQ(joints.size(), size_t(N / length));
        ASSERT_FALSE(above.empty());
        for (size_t k = 0; k < joints.size(); ++k) {
            EXPECT_EQ((joints[(k + 1) % joints.size()] - joints[k] + N) % N, length) << "bricks of one length";
        }
        EXPECT_EQ((above[0] - joints[0] + N) % length, length / 2) << "the next course shifts by half a brick";
    }
    EXPECT_EQ(SurfaceTextures::Find("tarmac"), nullptr);
    EXPECT_EQ(SurfaceTextures::tileMetres("tarmac"), 0.0f);
}

}  // namespace
