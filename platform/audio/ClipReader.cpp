/*
 * Moves a fractional position through the clip by the pitch for each output frame and writes the
 * same value to both channels. The clip is held by pointer, so it must stay alive while it is
 * read. Before Start, Render gives silence.
 */
#include "platform/audio/ClipReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipReader::Start(const AudioClip* clip, bool loop) {
    clip_ = clip;
    loop_ = loop;
    position_ = 0.0;
    // A null or empty clip counts as finished at once, so Render does not index its samples.
    finished_ = !clip || clip->samples().empty();
}

void ClipReader::Render(int16_t* stereo, int frames, float pitch) {
    const float* samples = clip_ ? clip_->samples().data() : nullptr;
    const auto n = clip_ ? static_cast<double>(clip_->samples().size()) : 0.0;
    // A negative pitch becomes 0 and holds the position still, so it cannot fall below the first
    // sample.
    const double rate = std::max(0.0f, pitch);
    for (int f = 0; f < frames; ++f) {
        float value = 0.0f;
        if (!finished_) {
            const auto i = static_cast<size_t>(position_);
            const auto frac = static_cast<float>(position_ - static_cast<double>(i));
            // The sample after the last is the first again in a loop, silence after a one-shot.
            const size_t next = i + 1;
            const float b = next < static_cast<size_t>(n) ? samples[next] : (loop_ ? samples[0] : 0.0f);
            // At position 2.25 this is three quarters of sample 2 and one quarter of sample 3.
            value = samples[i] + (b - samples[i]) * frac;
            position_ += rate;
            if (position_ >= n) {
                // Keeps the overshoot so the loop stays in time: with 100 samples, 101.5 becomes
                // 1.5.
                if (loop_) position_ = std::fmod(position_, n);
                else finished_ = true;
            }
        }
        const auto s = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        stereo[2 * f] = s;
        stereo[2 * f + 1] = s;
    }
}

}  // namespace engine
