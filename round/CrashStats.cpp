/*
 * Draws the random crash figures around a speed, and turns speeds into stars and percentages into
 * text.
 */
#include "round/CrashStats.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Random.h"

CrashStats CrashStats::Draw(float v) {
    const float w = v + v * -0.3f;
    // At v = 100, w is 70, so the sum falls within 30 to 170 and anything above 100 is held there.
    const float d = std::clamp(v + engine::Random::Range(-w, w), 0.0f, 100.0f);
    const float u = v + v * -0.5f;
    const float e = std::clamp(v + engine::Random::Range(-u, u), 0.0f, 100.0f);
    return {d, 100.0f - e};
}

int CrashStats::Stars(int speed, int perStar, int threeStarsFrom) {
    // With 70 per star and three from 210, 209 gives 2 and 300 gives 3 instead of 4.
    return speed < threeStarsFrom ? speed / perStar : 3;
}

std::string CrashStats::Percent(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::string(text) + "%";
}
