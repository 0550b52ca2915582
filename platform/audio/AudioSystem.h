#pragma once

#include <atomic>
#include <thread>

#include "platform/core/EngineSystem.h"

namespace engine {

// Opens the sound device in a window run (none headless) and synthesises
// the sound library on a background thread meanwhile, so that the first
// music does not hold up a frame; a headless run makes the effects at once. Once a frame, after the late updates, it
// hands the voices' volumes, pans, pitches and pauses to the mixer and
// retires the ones that ended. Closes the device when the world is torn down.
class AudioSystem : public EngineSystem {
public:
    // Adds the audio system to the world unless it is there already.
    static AudioSystem& Install();

    AudioSystem();
    ~AudioSystem() override;
    SystemOrder order() const override { return SystemOrder::Audio; }

    void Render() override;
    void OnWorldReset() override;

private:
    std::thread warmUp_;
    std::atomic<bool> stopWarmUp_{false};
};

}  // namespace engine
