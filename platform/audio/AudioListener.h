#pragma once

#include "platform/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: spatial AudioSources fade
// and pan by where they are from it.
class AudioListener : public Component {
public:
    // The listener enabled last that is still enabled; nullptr when there is none.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
