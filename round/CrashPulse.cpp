#include "round/CrashPulse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

void CrashPulse::Add(const glm::vec3& velocity, bool jump) {
    float g = 0.0f;
    if (!velocities_.empty() && !jump) g = glm::length(velocity - velocities_.back()) / step_ / kG;
    velocities_.push_back(velocity);
    g_.push_back(std::isfinite(g) ? g : 0.0f);
    jumps_.push_back(jump);
}

void CrashPulse::KeepLast(size_t count) {
    if (velocities_.size() <= count) return;
    const auto drop = static_cast<std::ptrdiff_t>(velocities_.size() - count);
    velocities_.erase(velocities_.begin(), velocities_.begin() + drop);
    g_.erase(g_.begin(), g_.begin() + drop);
    jumps_.erase(jumps_.begin(), jumps_.begin() + drop);
    g_.front() = 0.0f;
}

float CrashPulse::Slowdown(size_t i) const {
    if (i == 0 || i >= velocities_.size() || jumps_[i]) return 0.0f;
    const float lost = glm::length(velocities_[i - 1]) - glm::length(velocities_[i]);
    return std::max(0.0f, lost / step_ / kG);
}

size_t CrashPulse::HardestSlowdownAt() const {
    size_t at = 0;
    for (size_t i = 1; i < velocities_.size(); ++i) {
        if (Slowdown(i) > Slowdown(at)) at = i;
    }
    return at;
}

float CrashPulse::Peak(size_t first, size_t last) const {
    last = std::min(last, g_.size());
    float peak = 0.0f;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, g_[i]);
    return peak;
}

// Sample i's g is held over the step before it: over [(i - first - 1), (i - first)) steps from `first`.
std::vector<double> CrashPulse::Sums(size_t first, size_t last) const {
    std::vector<double> sums(1, 0.0);
    for (size_t i = first + 1; i < last; ++i) sums.push_back(sums.back() + static_cast<double>(g_[i]) * step_);
    return sums;
}

double CrashPulse::Integral(const std::vector<double>& sums, float t) const {
    const double steps = std::clamp(static_cast<double>(t) / step_, 0.0, static_cast<double>(sums.size() - 1));
    const auto whole = static_cast<size_t>(steps);
    if (whole + 1 >= sums.size()) return sums.back();
    return sums[whole] + (sums[whole + 1] - sums[whole]) * (steps - static_cast<double>(whole));
}

// The mean over a window of fixed length is piecewise linear in where the
// window starts, so its highest value has one edge on a step boundary: trying
// both edges at every boundary finds it.
float CrashPulse::Sustained(float window, size_t first, size_t last) const {
    last = std::min(last, g_.size());
    if (last <= first + 1 || window <= 0.0f) return 0.0f;
    const std::vector<double> sums = Sums(first, last);
    const float length = static_cast<float>(last - first - 1) * step_;
    if (window >= length) return static_cast<float>(sums.back() / window);
    double best = 0.0;
    for (size_t k = 0; k + first < last; ++k) {
        const float edge = static_cast<float>(k) * step_;
        for (const float start : {edge, edge - window}) {
            if (start < 0.0f || start + window > length + 1e-6f) continue;
            best = std::max(best, (Integral(sums, start + window) - Integral(sums, start)) / window);
        }
    }
    return static_cast<float>(best);
}

float CrashPulse::InjuryCriterion(float maxWindow, size_t first, size_t last) const {
    last = std::min(last, g_.size());
    if (last <= first + 1) return 0.0f;
    const std::vector<double> sums = Sums(first, last);
    const float length = static_cast<float>(last - first - 1) * step_;
    // Candidate stretches: between two boundaries, or of the longest length
    // with one edge on a boundary; the criterion grows with the length while
    // the mean holds, so these are where it peaks.
    std::vector<float> edges;
    for (size_t k = 0; k + first < last; ++k) edges.push_back(static_cast<float>(k) * step_);
    double best = 0.0;
    auto consider = [&](float t1, float t2) {
        if (t1 < 0.0f || t2 > length + 1e-6f || t2 - t1 <= 1e-6f || t2 - t1 > maxWindow + 1e-6f) return;
        const double mean = (Integral(sums, t2) - Integral(sums, t1)) / (t2 - t1);
        best = std::max(best, (t2 - t1) * std::pow(std::max(mean, 0.0), 2.5));
    };
    for (size_t a = 0; a < edges.size(); ++a) {
        consider(edges[a], edges[a] + maxWindow);
        consider(edges[a] - maxWindow, edges[a]);
        for (size_t b = a + 1; b < edges.size() && edges[b] - edges[a] <= maxWindow + 1e-6f; ++b) consider(edges[a], edges[b]);
    }
    return static_cast<float>(best);
}

float CrashPulse::DeltaV(size_t first, size_t last) const {
    last = std::min(last, velocities_.size());
    glm::vec3 change(0.0f);
    float largest = 0.0f;
    for (size_t i = first + 1; i < last; ++i) {
        if (!jumps_[i]) change += velocities_[i] - velocities_[i - 1];
        largest = std::max(largest, glm::length(change));
    }
    return largest;
}
