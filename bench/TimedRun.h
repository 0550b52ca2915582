#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "platform/core/Object.h"
#include "platform/core/World.h"

// A headless run of a scene at a fixed frame step, as a player's script runs
// it: steps frames until a condition holds, counts them, and reports the
// simulated seconds per wall-clock second, the worst frame and the peak
// resident memory.
class TimedRun {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Whether the object at path is on screen (active in the hierarchy).
    static bool Shown(const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }

    // Steps frames until done() holds or limitSeconds of play have passed.
    template <typename Done>
    bool Until(Done done, float limitSeconds) {
        for (int i = 0; i < limitSeconds / kFrame && !done(); ++i) Step();
        return done();
    }

    void Step() {
        const auto start = std::chrono::steady_clock::now();
        engine::World::Get().Frame(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > worstMs_) {
            worstMs_ = ms;
            worstFrame_ = frames_;
        }
        ++frames_;
    }

    long frames() const { return frames_; }

    // "simulated S s in W s of wall time: N times real time" and the peak memory.
    void PrintFigures() const {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double simulated = frames_ * kFrame;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("simulated %.1f s in %.2f s of wall time: %.0f times real time\n", simulated, wall, simulated / wall);
        std::printf("worst frame: %.2f ms (frame %ld of %ld)\n", worstMs_, worstFrame_, frames_);
        std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    long frames_ = 0;
    double worstMs_ = 0.0;
    long worstFrame_ = 0;
};
