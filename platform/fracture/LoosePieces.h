#pragma once

#include "platform/core/Component.h"

namespace engine {

// Looks after the loose pieces of a broken wall from its generated-pieces
// object. A piece flung off the edge of the ground would fall for ever; once
// it is kFallLimit metres below where the wall stood and kOutOfSight metres
// from the camera it is done with: its object goes inactive, out of physics.
class LoosePieces : public Component {
public:
    static constexpr float kFallLimit = 50.0f;    // m below the wall's centre
    static constexpr float kOutOfSight = 100.0f;  // m from the main camera

    void OnEnable() override;
    void AfterPhysicsStep() override;

private:
    float floor_ = 0.0f;  // world height below which a piece may be done with
};

}  // namespace engine
