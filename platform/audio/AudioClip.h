#pragma once

#include <string>
#include <vector>

namespace engine {

// A synthesised sound: mono samples from -1 to 1 at 44100 Hz.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }  // seconds
    // The largest absolute sample.
    float Peak() const;
    // Root mean square over the whole clip; 0 for an empty clip.
    float Rms() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace engine
