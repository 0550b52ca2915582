#pragma once

#include <gtest/gtest.h>

#include <cstdint>

// What every test of every program starts from: an empty world at time zero,
// no input held, an empty and quiet log, an empty preferences store in the
// program's own home, and the random seed kSeed. The shared test main installs
// it; a fixture adds only what its cases need on top.
class TestReset : public ::testing::EmptyTestEventListener {
public:
    static constexpr uint32_t kSeed = 7;

    // Starts over from there; a fixture whose SetUp a table re-runs for each of
    // its rows calls it first.
    static void StartFresh();

    void OnTestStart(const ::testing::TestInfo&) override { StartFresh(); }
};
