#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/PulseChart.h"

// The end panel's CRASH DATA page: each time it opens it shows the measured
// figures of the run that just ended beside those of the test's best run
// (the fastest impact in its history), the chest's and the head's
// deceleration over time, and the car seen from above with each zone
// coloured by its deepest dent (grey: untouched, yellow to red: up to 30 cm).
class CrashDataPage : public engine::Component {
public:
    static constexpr float kRedDentCm = 30.0f;

    engine::Ref<engine::Text> figures;
    engine::Ref<engine::Text> best;
    engine::Ref<PulseChart> chart;
    engine::Ref<engine::Text> scale;  // "top 300 g, a line every 0.5 s"
    std::vector<engine::Ref<engine::UIImage>> zones;  // front, back, left, right

    // The colour of a zone dented this deep.
    static glm::vec4 ZoneColor(float dentCm);

    void OnEnable() override;
};
