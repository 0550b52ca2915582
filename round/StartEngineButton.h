#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "round/CountdownTimer.h"

// The start control of a driving scene: starts the current car's engine and
// the hold-and-release countdown, and plays the cinematic camera's start move.
class StartEngineButton : public engine::Component {
public:
    engine::Ref<CountdownTimer> _countdownTimer;

    void StartEngineButtonClick();
    // The engine runs at once, with no start-up, and the view goes behind the car.
    void StartEngineInstant();
};
