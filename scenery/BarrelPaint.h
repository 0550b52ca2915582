#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// Paints an oil drum in a colour drawn from the palette when it appears, so
// that a row of drums is not all one colour; the game's seeded random source
// draws it, so a run replays in the same colours.
class BarrelPaint : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> drum;  // none: the "Drum" child's
    std::vector<glm::vec4> palette{
        {0.12f, 0.3f, 0.7f, 1.0f},   // blue
        {0.75f, 0.12f, 0.08f, 1.0f}, // red
        {0.95f, 0.65f, 0.08f, 1.0f}, // yellow
        {0.15f, 0.5f, 0.2f, 1.0f},   // green
        {0.85f, 0.85f, 0.82f, 1.0f}, // white
        {0.1f, 0.1f, 0.11f, 1.0f},   // black
    };

    void Awake() override;
};
