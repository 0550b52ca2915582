#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

// A small line chart of decelerations over time: a faint grid every 10 g (or
// coarser, at most eight lines) and every 0.5 s, and each series as a stepped line of its own colour, one step
// a physics step, scaled so that the highest value reaches the top.
class PulseChart : public engine::Graphic {
public:
    struct Series {
        std::vector<float> values;  // g, one a step
        glm::vec4 color{1.0f};
        float width = 1.0f;         // times lineWidth: a wider line drawn first stays seen under a narrower one
    };
    float step = 0.02f;        // seconds per value
    float lineWidth = 3.0f;    // in the chart's own units
    glm::vec4 gridColor{1.0f, 1.0f, 1.0f, 0.12f};
    std::vector<Series> series;

    // The value the top of the chart stands for: the highest of all series, rounded up to a grid line.
    float Top() const;

    void Populate(engine::UIMesh& mesh, const engine::UINode& node) override;
};
