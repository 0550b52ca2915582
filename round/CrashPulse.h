#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

// The trace of one body through a crash, as a sensor on it would read it: its
// velocity once a physics step, and from that the resultant deceleration of
// every step in g. A step where the game set the body moving (the dummy thrown
// out of the car) is a jump: it counts as no acceleration and no change of
// velocity, so the throw never reads as a blow.
class CrashPulse {
public:
    static constexpr float kG = 9.81f;  // m/s^2

    explicit CrashPulse(float step) : step_(step) {}

    void Add(const glm::vec3& velocity, bool jump = false);
    // Drops the oldest samples so that at most `count` stay.
    void KeepLast(size_t count);

    float step() const { return step_; }
    size_t size() const { return velocities_.size(); }
    const glm::vec3& velocity(size_t i) const { return velocities_[i]; }
    // g over the step that ends at sample i (0 for the first sample and for jumps).
    float g(size_t i) const { return g_[i]; }

    // g of the loss of speed over the step that ends at sample i: 0 where the
    // body sped up or jumped.
    float Slowdown(size_t i) const;
    // The sample of the hardest slowdown; 0 when there is none.
    size_t HardestSlowdownAt() const;
    // The highest g among samples [first, last).
    float Peak(size_t first, size_t last) const;
    // The highest average g over any stretch of `window` seconds within
    // samples [first, last): the level held for that long (a 3 ms clip).
    float Sustained(float window, size_t first, size_t last) const;
    // The head injury criterion over samples [first, last): the highest
    // (t2 - t1) * (mean g over t1..t2)^2.5 of any stretch up to maxWindow seconds.
    float InjuryCriterion(float maxWindow, size_t first, size_t last) const;
    // The size of the velocity change over samples [first, last), jumps left out, m/s.
    float DeltaV(size_t first, size_t last) const;

private:
    // The integral of g over [0, t) seconds from sample `first` (each step's g
    // held over its step), read off the running sums.
    double Integral(const std::vector<double>& sums, float t) const;
    // Running sums of g times the step from sample first + 1 on: sums[k] covers k steps.
    std::vector<double> Sums(size_t first, size_t last) const;

    float step_;
    std::vector<glm::vec3> velocities_;
    std::vector<float> g_;
    std::vector<bool> jumps_;
};
