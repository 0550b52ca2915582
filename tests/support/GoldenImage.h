#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/Image.h"

// Compares a picture with the committed one in the test folder's data
// (UPDATE_GOLDEN=1 writes it instead, after a deliberate change of look).
// Drivers round and filter a little differently: a pixel may stray a little,
// and at most strayShare of them may stray far. A differing picture is
// written beside the test's temporary files.
inline void ExpectMatchesGolden(const engine::Image& shot, const std::string& name, double strayShare) {
    const std::string golden = std::string(CRASHTEST_TEST_DATA) + "/" + name + ".png";
    std::string error;
    if (std::getenv("UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.WritePng(golden, error)) << error;
        GTEST_SKIP() << "wrote " << golden;
    }
    engine::Image expected;
    ASSERT_TRUE(engine::Image::ReadPng(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, shot.width);
    ASSERT_EQ(expected.height, shot.height);
    int stray = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const auto a = shot.At(x, y);
            const auto b = expected.At(x, y);
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24) ++stray;
        }
    }
    const int allowed = static_cast<int>(shot.width * shot.height * strayShare);
    const std::string actual = testing::TempDir() + "/" + name + "_actual.png";
    if (stray > allowed) shot.WritePng(actual, error);
    EXPECT_LE(stray, allowed) << "differing picture written to " << actual;
}
