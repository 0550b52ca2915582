/*
 * Checks how ClipReader turns a mono float clip into interleaved 16-bit stereo. Start gives the
 * reader a clip and a loop flag; each Render call then writes the requested number of frames and
 * moves the read position on by the pitch for every frame. Because the position is kept between
 * calls, a clip can be rendered in pieces of any size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/ClipReader.h"

using engine::AudioClip;
using engine::ClipReader;

namespace {

// A ramp from 0 up to 0.99: every sample differs, so the read position shows.
AudioClip Ramp(int n) {
    // Needs n of at least 2, as the divisor is n - 1. Ramp(100) rises by 0.01 a sample, so sample
    // 37 is 0.37.
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = 0.99f * static_cast<float>(i) / static_cast<float>(n - 1);
    return AudioClip("ramp", std::move(s));
}

// Frames rendered one at a time until the reader finishes (at most `limit`).
int FramesUntilFinished(ClipReader& reader, float pitch, int limit) {
    int16_t frame[2];
    int count = 0;
    // The limit keeps a reader that never finishes from hanging the test; the count then comes out
    // wrong instead.
    while (!reader.finished() && count < limit) {
        reader.Render(frame, 1, pitch);
        ++count;
    }
    return count;
}

TEST(ClipReader, AtPitchOneItCopiesTheClipToBothSides) {
    const AudioClip clip = Ramp(100);
    ClipReader reader;
    reader.Start(&clip, false);
    // Filled with 7 so that frames the reader fails to overwrite with silence show up.
    std::vector<int16_t> out(2 * 120, 7);
    reader.Render(out.data(), 120, 1.0f);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const auto expected = static_cast<int16_t>(std::lround(clip.samples()[static_cast<size_t>(i)] * 32767.0f));
        EXPECT_EQ(out[static_cast<size_t>(2 * i)], expected);
        EXPECT_EQ(out[static_cast<size_t>(2 * i + 1)], expected);
    }
    for (int i = 100; i < 120; ++i) EXPECT_EQ(out[static_cast<size_t>(2 * i)], 0) << "silence after the end";
    EXPECT_TRUE(reader.finished());
}

TEST(ClipReader, PitchSetsHowFastTheClipRunsOut) {
    const AudioClip clip = Ramp(1000);
    const std::vector<std::pair<float, int>> cases = {{1.0f, 1000}, {2.0f, 500}, {0.5f, 2000}, {4.0f, 250}};
    for (const auto& [pitch, frames] : cases) {
        SCOPED_TRACE(pitch);
        ClipReader reader;
        reader.Start(&clip, false);
        EXPECT_EQ(FramesUntilFinished(reader, pitch, 10000), frames);
    }
}

TEST(ClipReader, HalfPitchInterpolatesBetweenSamples) {
    const AudioClip clip("two", {0.0f, 0.5f, 0.5f});
    ClipReader reader;
    reader.Start(&clip, false);
    int16_t out[4];
    reader.Render(out, 2, 0.5f);
    // The second frame reads position 0.5, midway between 0 and 0.5, hence 0.25. Index 2 is its
    // left side.
    EXPECT_EQ(out[2], static_cast<int16_t>(std::lround(0.25f * 32767.0f)));
}

TEST(ClipReader, LoopWrapsAroundAndNeverFinishes) {
    const AudioClip clip = Ramp(100);
    ClipReader reader;
    reader.Start(&clip, true);
    std::vector<int16_t> out(2 * 250);
    reader.Render(out.data(), 250, 1.0f);
    EXPECT_FALSE(reader.finished());
    // Frame 100 is the first after the wrap and reads sample 0 again; likewise frame 237 reads
    // sample 37 on the third pass.
    EXPECT_EQ(out[2 * 100], out[0]);
    EXPECT_EQ(out[2 * 237], out[2 * 37]);
}

TEST(ClipReader, BetweenTheLastSampleAndTheNextALoopLeadsBackToItsStart) {
    const AudioClip clip("two", {0.8f, 0.2f});
    // Position 1.5 lies midway between the last sample and what follows it: (0.2 + 0.8) / 2 = 0.5
    // when looping back to the start, (0.2 + 0) / 2 = 0.1 when silence follows.
    const std::vector<std::pair<bool, float>> cases = {{true, 0.5f}, {false, 0.1f}};
    for (const auto& [loop, expected] : cases) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        ClipReader reader;
        reader.Start(&clip, loop);
        int16_t out[8];
        reader.Render(out, 4, 0.5f);  // positions 0, 0.5, 1, 1.5
        EXPECT_EQ(out[6], static_cast<int16_t>(std::lround(expected * 32767.0f)));
    }
}

TEST(ClipReader, NoClipOrAnEmptyOneIsSilentAndFinished) {
    const AudioClip empty("empty", {});
    for (const AudioClip* clip : {static_cast<const AudioClip*>(nullptr), &empty}) {
        ClipReader reader;
        // Looping is asked for on purpose: with no samples to wrap around to, the reader must
        // still finish.
        reader.Start(clip, true);
        int16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        reader.Render(out, 4, 1.0f);
        EXPECT_TRUE(reader.finished());
        for (int16_t s : out) EXPECT_EQ(s, 0);
    }
}

}  // namespace
