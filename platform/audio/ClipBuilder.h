#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"

namespace engine {

// A mono buffer that a sound is synthesised into, then finished as a one-shot
// (edges faded, loudness set) or as a loop (continuous across its seam).
class ClipBuilder {
public:
    // Loudness levels: the loudest tenth of a second reaches this RMS...
    static constexpr float kEffectLoudness = 0.25f;
    static constexpr float kInterfaceLoudness = 0.18f;
    static constexpr float kMusicLoudness = 0.2f;
    // ...unless the peak would pass this (1 dB below full scale).
    static constexpr float kMaxPeak = 0.89f;

    explicit ClipBuilder(float seconds);

    static int ToSamples(float seconds) { return static_cast<int>(std::lround(seconds * AudioClip::kSampleRate)); }
    int size() const { return static_cast<int>(samples_.size()); }
    std::vector<float>& samples() { return samples_; }

    // Adds voice(t) for t = 0 .. length seconds, starting at `start` seconds.
    // A loop wraps what runs past its end to its start; a one-shot drops it.
    template <typename Voice>
    void Add(float start, float length, bool wrap, Voice&& voice) {
        const int n = size();
        const int count = ToSamples(length);
        int at = ToSamples(start);
        if (wrap) at = ((at % n) + n) % n;
        for (int i = 0; i < count; ++i, ++at) {
            if (at == n) {
                if (!wrap) break;
                at = 0;
            }
            const float value = voice(static_cast<float>(i) / AudioClip::kSampleRate);
            if (at >= 0) samples_[static_cast<size_t>(at)] += value;
        }
    }

    // Runs a filter over the buffer once.
    void Filter(Biquad filter);
    // Runs a filter as if the buffer repeated forever, so a loop stays seamless.
    void FilterLooped(Biquad filter);
    // Feedback echo that wraps around a loop.
    void EchoLooped(float delaySeconds, float feedback);
    void Mix(const ClipBuilder& other, float gain);

    // Removes DC, fades the first 2 ms and the last fadeOut seconds, sets loudness.
    AudioClip OneShot(std::string name, float loudness, float fadeOut = 0.01f);
    // Removes DC around the loop and sets loudness; nothing is faded.
    AudioClip Loop(std::string name, float loudness);

private:
    void Normalize(float loudness);

    std::vector<float> samples_;
};

}  // namespace engine
