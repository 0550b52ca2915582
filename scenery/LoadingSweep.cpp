/*
 * Restarts the sweep on each enabling, then moves the rect in proportion to the elapsed share of
 * the period.
 */
#include "scenery/LoadingSweep.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(LoadingSweep) {
    type.Field("from", &LoadingSweep::from).Field("to", &LoadingSweep::to).Field("period", &LoadingSweep::period);
}

void LoadingSweep::OnEnable() {
    elapsed_ = 0.0f;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = from;
}

void LoadingSweep::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || period <= 0.0f) return;
    // Wrapping keeps the overshoot: 1.15 s plus 0.1 s in a 1.2 s period continues at 0.05 s.
    elapsed_ = std::fmod(elapsed_ + engine::Time::unscaledDeltaTime(), period);
    rect->anchoredPosition.x = from + (to - from) * elapsed_ / period;
}
