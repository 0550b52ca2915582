/*
 * Shapes one buffer in place: sounds are added, filtered, echoed and mixed, then OneShot or Loop
 * cuts the DC, sets the level and moves the samples out into a clip, which leaves the builder
 * spent. The looped steps treat the last sample as the neighbour of the first.
 */
#include "platform/audio/ClipBuilder.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDcCutHz = 25.0f;
constexpr float kLoudnessWindow = 0.1f;  // seconds

}  // namespace

// At least one sample, even for a length of 0, because wrapping divides by the size and the clamps
// need 1 to be no more than n.
ClipBuilder::ClipBuilder(float seconds) : samples_(static_cast<size_t>(std::max(1, ToSamples(seconds))), 0.0f) {}

void ClipBuilder::Filter(Biquad filter) {
    for (float& s : samples_) s = filter.Process(s);
}

void ClipBuilder::FilterLooped(Biquad filter) {
    // The first pass only settles the filter on the loop's own end; the
    // second starts from that state, so the seam is continuous.
    for (float s : samples_) filter.Process(s);
    for (float& s : samples_) s = filter.Process(s);
}

void ClipBuilder::EchoLooped(float delaySeconds, float feedback) {
    const int n = size();
    const int delay = std::clamp(ToSamples(delaySeconds), 1, n);
    const std::vector<float> dry = samples_;
    std::vector<float> wet(samples_.size(), 0.0f);
    // A few rounds let the echoes of the loop's end reach its start.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < n; ++i) {
            const auto from = static_cast<size_t>(i >= delay ? i - delay : i - delay + n);
            // Inside the loop this reads echoes made in the same round, but across the seam it
            // reads those of the round before, hence the repeats. A feedback of 0.3 gives echoes
            // of 0.3, 0.09 and so on.
            wet[static_cast<size_t>(i)] = feedback * (dry[from] + wet[from]);
        }
    }
    for (int i = 0; i < n; ++i) samples_[static_cast<size_t>(i)] += wet[static_cast<size_t>(i)];
}

void ClipBuilder::Mix(const ClipBuilder& other, float gain) {
    // The shorter buffer sets the limit; the rest of a longer target stays as it was.
    const size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
}

AudioClip ClipBuilder::OneShot(std::string name, float loudness, float fadeOut) {
    // Filtering comes before the fades, as it would move the faded edges off zero again, and the
    // level comes last because both steps change it.
    Filter(Biquad::HighPass(kDcCutHz));
    const int n = size();
    const int in = std::min(n, ToSamples(0.002f));
    for (int i = 0; i < in; ++i) samples_[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    const int out = std::min(n, std::max(1, ToSamples(fadeOut)));
    for (int i = 0; i < out; ++i) {
        // Counts back from the last sample, which becomes 0. The square makes the end softer:
        // halfway through the fade the gain is 0.25.
        const float g = static_cast<float>(i) / static_cast<float>(out);
        samples_[static_cast<size_t>(n - 1 - i)] *= g * g;
    }
    Normalize(loudness);
    return AudioClip(std::move(name), std::move(samples_));
}

AudioClip ClipBuilder::Loop(std::string name, float loudness) {
    FilterLooped(Biquad::HighPass(kDcCutHz));
    Normalize(loudness);
    return AudioClip(std::move(name), std::move(samples_));
}

void ClipBuilder::Normalize(float loudness) {
    const int n = size();
    // A clip shorter than the window is measured as a whole.
    const int window = std::clamp(ToSamples(kLoudnessWindow), 1, n);
    double sum = 0.0;
    double loudest = 0.0;
    for (int i = 0; i < n; ++i) {
        const double s = samples_[static_cast<size_t>(i)];
        sum += s * s;
        // The sum slides along: each new square goes in and the one a window back comes out, so
        // the cost does not grow with the window's length.
        if (i >= window) {
            const double old = samples_[static_cast<size_t>(i - window)];
            sum -= old * old;
        }
        if (i >= window - 1) loudest = std::max(loudest, sum / window);
    }
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    // A silent clip stays silent instead of dividing by zero.
    if (peak <= 0.0f || loudest <= 0.0) return;
    // The smaller gain wins. With a loudest RMS of 0.1, a peak of 0.8 and a target of 0.25, the
    // choice is 2.5 or 1.11, so the peak limit decides.
    const float gain = std::min(loudness / static_cast<float>(std::sqrt(loudest)), kMaxPeak / peak);
    for (float& s : samples_) s *= gain;
}

}  // namespace engine
