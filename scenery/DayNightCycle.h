#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Light;
class Sky;
}  // namespace engine

// The time of day going round: from startHour the clock runs a whole day in
// dayLength game seconds. As the sun sinks it dims and reddens, the sky and
// its ambient light darken toward night, and when the daylight falls below
// lampsOnBelow every NightLamp of the scene comes on (and goes off again
// when the morning passes it).
class DayNightCycle : public engine::Component {
public:
    static engine::Ref<DayNightCycle> Instance;

    engine::Ref<engine::Light> sun;  // dimmed and reddened; its intensity as the scene made it is noon's
    engine::Ref<engine::Sky> sky;    // darkened; none: the sky stays as it is
    float startHour = 16.0f;         // 0..24 at the start
    float dayLength = 600.0f;        // game seconds for 24 hours
    float lampsOnBelow = 0.3f;       // share of full daylight below which the lamps are on
    float nightShare = 0.06f;        // share of the sun's intensity left at midnight
    glm::vec4 nightSkyColor{0.03f, 0.05f, 0.12f, 1.0f};

    // The hour now, 0..24.
    float hour() const { return hour_; }
    // 1 at noon, 0 through the night, smoothly between at dusk and dawn.
    float daylight() const;
    bool lampsOn() const { return lampsOn_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Apply();

    float hour_ = 0.0f;
    bool lampsOn_ = false;
    float noonIntensity_ = 1.0f;
    glm::vec4 noonSunColor_{1.0f};
    glm::vec4 dayTop_{1.0f}, dayHorizon_{1.0f};
    float dayAmbient_ = 0.45f;
};
