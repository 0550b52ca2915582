#pragma once

#include "platform/core/Component.h"

namespace engine {

class Camera;

// Glow round the brightest parts of the picture (lamps, the sun on chrome,
// fire), for the camera on its object: the renderer takes what is brighter
// than threshold, blurs it at a quarter of the scene's resolution and adds it back
// over the scene, intensity times. It runs only at the quality levels that
// have bloom (not the lowest).
class Bloom : public Component {
public:
    float threshold = 0.75f;  // 0..1 of full brightness below which nothing glows
    float intensity = 0.8f;   // times the blurred glow added back
    int blurPasses = 1;       // horizontal and vertical blur pairs; more spreads it wider

    // The enabled Bloom on the camera's object; nullptr when none.
    static const Bloom* Of(const Camera& camera);
};

}  // namespace engine
