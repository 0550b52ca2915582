#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/core/World.h"

// Frames run at a player's pace (60 a second, sleeping between them) and the
// figures of how long each took: for the frame time a player feels while
// something runs beside the frame loop.
struct FrameFigures {
    double median = 0, p95 = 0, max = 0;
    size_t frames = 0;
};

inline FrameFigures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    FrameFigures f;
    f.frames = ms.size();
    if (ms.empty()) return f;
    f.median = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    f.max = ms.back();
    return f;
}

// Runs frames at 60 per second until done() holds or `frames` ran; returns
// how long each World::Frame call took, in milliseconds.
template <typename Done>
std::vector<double> PacedFrames(size_t frames, Done done) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFramePeriod = std::chrono::microseconds(16667);
    std::vector<double> ms;
    auto next = Clock::now();
    while (ms.size() < frames && !done()) {
        const auto start = Clock::now();
        engine::World::Get().Frame(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    }
    return ms;
}

inline void Print(const char* what, const FrameFigures& f) {
    std::printf("%-28s frames %4zu   median %.3f ms   p95 %.3f ms   max %.3f ms\n", what, f.frames, f.median, f.p95,
                f.max);
}
