#pragma once

#include "platform/core/EngineSystem.h"

namespace engine {

// Opens the sound device in a window run (none headless) and, once a frame
// after the late updates, hands the voices' volumes, pans, pitches and
// pauses to the mixer and retires the ones that ended. Closes the device
// when the world is torn down.
class AudioSystem : public EngineSystem {
public:
    // Adds the audio system to the world unless it is there already.
    static AudioSystem& Install();

    AudioSystem();
    ~AudioSystem() override;

    void Render() override;
    void OnWorldReset() override;
};

}  // namespace engine
