#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

// The time limit of a driving level: counts game seconds once started, shows
// the time left with two decimals, pulses red for the last 15 seconds, and
// wrecks the player's car when the time is up, which fails the level.
class LevelTimer : public engine::Component {
public:
    static constexpr float kLimitSeconds = 150.0f;
    static constexpr float kPulseSeconds = 15.0f;  // time left from which the display pulses red

    float time = 0.0f;          // game seconds counted so far
    float timer = kLimitSeconds;  // the limit in game seconds; 150 whenever the scene starts
    bool enableTimer = false;   // counting only while set
    engine::Ref<engine::Text> timeText;  // the time left

    // Starts the count (the HUD calls it 3 s after the countdown starts).
    void StartTimer() { enableTimer = true; }

    void Start() override;
    void Update() override;

private:
    void UpdateText();

    engine::Ref<engine::Animator> _animator;
};
