/*
 * Checks the oscillator's fast sine against std::sin, and each wave shape for pitch, range and
 * offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/Oscillator.h"

using engine::AudioClip;
using engine::Oscillator;
using engine::Wave;

namespace {

TEST(Oscillator, FastSineFollowsTheSineEverywhereInTheCycle) {
    for (int i = 0; i <= 10000; ++i) {
        // The factor keeps t just below 1, so the whole cycle is covered without its end point.
        const float t = static_cast<float>(i) / 10000.0f * 0.99999f;
        ASSERT_NEAR(Oscillator::FastSine(t), std::sin(2.0f * std::numbers::pi_v<float> * t), 2e-4f) << "t " << t;
    }
}

TEST(Oscillator, EveryWaveHasItsPitchAndStaysInRange) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Oscillator osc(wave);
        // Counts steps from below zero to zero or above. One second of samples at 440 Hz holds 440
        // of them, give or take one for where the wave starts and stops.
        int upward = 0;
        float previous = osc.Next(440.0f);
        double sum = 0.0;
        for (int i = 1; i < AudioClip::kSampleRate; ++i) {
            const float s = osc.Next(440.0f);
            ASSERT_LE(std::abs(s), 1.1f);
            upward += previous < 0.0f && s >= 0.0f;
            previous = s;
            sum += s;
        }
        EXPECT_NEAR(upward, 440, 1) << "one upward zero crossing a cycle";
        EXPECT_NEAR(sum / AudioClip::kSampleRate, 0.0, 0.01) << "no offset";
    }
}

}  // namespace
