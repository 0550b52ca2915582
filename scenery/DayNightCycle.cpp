/*
 * Awake publishes the instance and records the scene's sun and sky as the full-day look. Start
 * sets the lamps and the first blend; after that Update advances the hour, switches lamps only
 * when daylight crosses the threshold, and blends again. Apply starts from the recorded values
 * each time, so its own output never feeds back into it.
 */
#include "scenery/DayNightCycle.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/Sky.h"
#include "platform/scene/TypeRegistry.h"
#include "scenery/NightLamp.h"

engine::Ref<DayNightCycle> DayNightCycle::Instance;

REGISTER_COMPONENT(DayNightCycle) {
    type.Field("sun", &DayNightCycle::sun)
        .Field("sky", &DayNightCycle::sky)
        .Field("startHour", &DayNightCycle::startHour)
        .Field("dayLength", &DayNightCycle::dayLength)
        .Field("lampsOnBelow", &DayNightCycle::lampsOnBelow)
        .Field("nightShare", &DayNightCycle::nightShare)
        .Field("nightSkyColor", &DayNightCycle::nightSkyColor);
}

namespace {
constexpr float kPi = 3.14159265f;
const glm::vec4 kSunsetColor{1.0f, 0.45f, 0.2f, 1.0f};
}  // namespace

void DayNightCycle::Awake() {
    Instance = this;
    // The second fmod brings negative hours into range: -2 becomes 22, and 26 becomes 2.
    hour_ = std::fmod(std::fmod(startHour, 24.0f) + 24.0f, 24.0f);
    if (sun) {
        // Must be read before the first Apply, which overwrites these same fields.
        noonIntensity_ = sun->intensity;
        noonSunColor_ = sun->color;
    }
    if (sky) {
        dayTop_ = sky->topColor;
        dayHorizon_ = sky->horizonColor;
        dayAmbient_ = sky->ambientIntensity;
    }
}

// Lamps already awake get switched from the first frame on, whatever the
// order the scene woke them in.
void DayNightCycle::Start() {
    lampsOn_ = daylight() < lampsOnBelow;
    for (NightLamp* lamp : NightLamp::all()) lamp->Switch(lampsOn_);
    Apply();
}

float DayNightCycle::daylight() const {
    // The sun's height: 1 at noon, 0 at six in the morning and the evening, -1 at midnight.
    const float height = std::sin(2.0f * kPi * (hour_ - 6.0f) / 24.0f);
    // Daylight starts at height -0.15 and is full at 0.35. At six o'clock the height is 0, so t is
    // 0.3 and the smoothed result 0.216, already below the default lamp threshold.
    const float t = std::clamp((height + 0.15f) / 0.5f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void DayNightCycle::Update() {
    // A length of zero or less stops the clock at the start hour and keeps the division below
    // valid.
    if (dayLength <= 0.0f) return;
    hour_ = std::fmod(hour_ + 24.0f * engine::Time::deltaTime() / dayLength, 24.0f);
    const bool on = daylight() < lampsOnBelow;
    if (on != lampsOn_) {
        lampsOn_ = on;
        for (NightLamp* lamp : NightLamp::all()) lamp->Switch(on);
    }
    Apply();
}

void DayNightCycle::Apply() {
    const float day = daylight();
    if (sun) {
        sun->intensity = noonIntensity_ * glm::mix(nightShare, 1.0f, day);
        // Reddest just before it sets, back to its own colour when high.
        const float warm = std::clamp((day - 0.15f) / 0.6f, 0.0f, 1.0f);
        // Full sunset colour at a daylight of 0.15 or less, the sun's own colour from 0.75 up.
        sun->color = glm::mix(kSunsetColor, noonSunColor_, warm);
    }
    if (sky) {
        sky->topColor = glm::mix(nightSkyColor, dayTop_, day);
        sky->horizonColor = glm::mix(glm::vec4(glm::vec3(nightSkyColor) * 1.6f, 1.0f), dayHorizon_, day);
        sky->ambientIntensity = dayAmbient_ * glm::mix(0.35f, 1.0f, day);
    }
}
