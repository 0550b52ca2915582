#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A prop that makes a sound on every collision: a random one of its sources,
// all at half volume.
class defaultAudio : public engine::Component {
public:
    int index = 0;  // the sound played last
    std::vector<engine::Ref<engine::AudioSource>> audioEffects;

    // Logs and plays a random one of audioEffects; throws std::runtime_error
    // "Please add Audio Source or refer to manual for ... " when the list is
    // empty or the entry is missing.
    void playAudio();

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
