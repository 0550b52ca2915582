/*
 * Counts game time against a limit and wrecks the player's car when it runs out. Nothing is
 * counted until StartTimer sets enableTimer; from then on Update adds each frame's time, refreshes
 * the text and checks the limit.
 */
#include "round/LevelTimer.h"

#include <algorithm>
#include <cstdio>

#include "damage/CarHealth.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(LevelTimer) {
    type.Field("timeText", &LevelTimer::timeText).Method("StartTimer", &LevelTimer::StartTimer);
}

namespace {
constexpr glm::vec4 kRunningColour{0.78f, 0.8f, 0.84f, 1.0f};  // grey
constexpr glm::vec4 kHurryColour{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void LevelTimer::Start() {
    _animator = GetComponent<engine::Animator>();
    if (_animator) _animator->SetBool("pulse", false);
    timer = kLimitSeconds;
}

void LevelTimer::Update() {
    if (!enableTimer) return;
    time += engine::Time::deltaTime();
    UpdateText();
    if (time < timer) return;
    // Cleared before the wreck, so one count calls WreckCar at most once.
    enableTimer = false;
    CarContainer* container = CarContainer::Instance;
    if (!container || !container->currCar) return;
    if (auto* health = container->currCar->GetComponent<CarHealth>()) health->WreckCar();
}

void LevelTimer::UpdateText() {
    // Clamped because the last frame can overshoot: at 150.02 of 150 the display reads 0.00, not
    // -0.02. At 135 counted, 15 are left and the red begins, the bound being included.
    const float left = std::max(0.0f, timer - time);
    const bool hurry = left <= kPulseSeconds;
    if (hurry && _animator) _animator->SetBool("pulse", true);
    if (!timeText) return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(left));
    timeText->text = shown;
    timeText->color = hurry ? kHurryColour : kRunningColour;
}
