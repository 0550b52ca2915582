#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Light.h"

// The start lights at the side of the run-up: red, red, yellow, then green,
// a game second apart. A lamp is dim at range 0.5 and lit at range 7.
class CountdownLamps : public engine::Component {
public:
    static constexpr float kOffRange = 0.5f;
    static constexpr float kLitRange = 7.0f;

    std::vector<engine::Ref<engine::Light>> green;
    std::vector<engine::Ref<engine::Light>> yellow;
    std::vector<engine::Ref<engine::Light>> red;

    void StartCountdown();

    void Start() override;

private:
    engine::Sequence Lamps();
    void AllOff();
    static void Light(const std::vector<engine::Ref<engine::Light>>& lamps);
};
