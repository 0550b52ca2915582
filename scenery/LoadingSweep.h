#pragma once

#include "platform/core/Component.h"

// The glint that runs along the loading bar: its rect slides from x = from to
// x = to (its anchored position, reference pixels) in period seconds of real
// time, over and over, so the panel moves even while the game's clock stands
// still for the load.
class LoadingSweep : public engine::Component {
public:
    float from = -520.0f;
    float to = 520.0f;
    float period = 1.2f;  // real seconds a sweep

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};
