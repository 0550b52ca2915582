/*
 * Draws each series as a stepped line over a grid, built from flat quads. Top picks the value at
 * the chart's upper edge and Populate scales every height by it. Both take their grid spacing from
 * GridStep, so the upper edge falls on a grid line.
 */
#include "round/PulseChart.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UINode.h"

REGISTER_COMPONENT(PulseChart) {
    engine::Graphic::DescribeFields(type);
    type.Field("step", &PulseChart::step).Field("lineWidth", &PulseChart::lineWidth).Field("gridColor", &PulseChart::gridColor);
}

namespace {
constexpr float kGridG = 10.0f;
constexpr float kGridSeconds = 0.5f;
constexpr int kMostGridLines = 8;

// Grid lines every 10 g, or every 10^k times 1, 2 or 5 g when that would draw too many.
float GridStep(float top) {
    // A top of 120 g gives 12 lines at 10 g, so 20 g is taken, with 6. For 900 g, steps of 20, 50
    // and 100 still give over 8, and the next round takes 200.
    float step = kGridG;
    for (float scale = kGridG; top / step > kMostGridLines; scale *= 10.0f) {
        for (const float f : {2.0f, 5.0f, 10.0f}) {
            step = scale * f;
            if (top / step <= kMostGridLines) break;
        }
    }
    return step;
}
}  // namespace

float PulseChart::Top() const {
    float top = 0.0f;
    for (const Series& s : series) {
        for (const float v : s.values) {
            if (std::isfinite(v)) top = std::max(top, v);
        }
    }
    const float step = GridStep(top);
    // 83 g has a step of 20 and rounds up to 100. Empty or all-zero series give 10, so Populate
    // never divides by zero here.
    return std::max(kGridG, std::ceil(top / step) * step);
}

void PulseChart::Populate(engine::UIMesh& mesh, const engine::UINode& node) {
    const glm::vec2 lo = node.rect.min();
    const glm::vec2 size = node.rect.size();
    const glm::vec4 tinted = DrawColor(node);
    const glm::vec2 flat(0.0f);
    auto quad = [&](glm::vec2 a, glm::vec2 b, const glm::vec4& c) { mesh.AddQuad(nullptr, node, a, b, flat, flat, c); };
    size_t longest = 0;
    for (const Series& s : series) longest = std::max(longest, s.values.size());
    if (longest == 0 || size.x <= 0.0f || size.y <= 0.0f) return;

    const float top = Top();
    const float seconds = static_cast<float>(longest) * step;
    const glm::vec4 grid = gridColor * tinted;
    const float gridG = GridStep(top);
    // The small margin keeps the topmost line when the repeated additions overshoot slightly.
    for (float g = 0.0f; g <= top + 1e-3f; g += gridG) {
        const float y = lo.y + size.y * g / top;
        quad({lo.x, y - 0.5f}, {lo.x + size.x, y + 0.5f}, grid);
    }
    // Past 50 seconds the time lines are left out altogether.
    for (float t = 0.0f; t <= seconds + 1e-4f && seconds / kGridSeconds <= 100.0f; t += kGridSeconds) {
        const float x = lo.x + size.x * t / seconds;
        quad({x - 0.5f, lo.y}, {x + 0.5f, lo.y + size.y}, grid);
    }
    const float dx = size.x / static_cast<float>(longest);
    for (const Series& s : series) {
        const glm::vec4 c = s.color * tinted;
        const float w = lineWidth * s.width * 0.5f;
        // The first rise starts from the chart's bottom, which stands for 0 g.
        float previous = lo.y;
        for (size_t i = 0; i < s.values.size(); ++i) {
            // Values that are not finite are drawn as 0, and negative ones are raised to 0.
            const float v = std::isfinite(s.values[i]) ? std::clamp(s.values[i], 0.0f, top) : 0.0f;
            const float y = lo.y + size.y * v / top;
            const float x = lo.x + dx * static_cast<float>(i);
            quad({x - w, std::min(previous, y) - w}, {x + w, std::max(previous, y) + w}, c);  // the rise or fall
            quad({x - w, y - w}, {x + dx + w, y + w}, c);                                     // the step's level
            previous = y;
        }
    }
}
