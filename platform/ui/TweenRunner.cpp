/*
 * Moves its object along straight legs with a coroutine that sets the position once per frame.
 * Move stops the former run before starting its own, so two runs never compete, and position()
 * reads the same property that Place writes.
 */
#include "platform/ui/TweenRunner.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

glm::vec3 TweenRunner::position() const {
    if (const auto* rect = GetComponent<RectTransform>()) return {rect->anchoredPosition, 0.0f};
    return transform().localPosition();
}

void TweenRunner::Place(const glm::vec3& p) {
    if (auto* rect = GetComponent<RectTransform>()) rect->anchoredPosition = glm::vec2(p);
    else transform().SetLocalPosition(p);
}

void TweenRunner::Move(std::vector<glm::vec3> points, float seconds) {
    Stop();
    handle_ = StartSequence(Run(std::move(points), seconds));
}

void TweenRunner::Stop() {
    if (handle_) StopSequence(handle_);
    handle_ = 0;
}

// The points are taken by value because the coroutine outlives the call to Move. At least two are
// needed, as reach[1] is read.
Sequence TweenRunner::Run(std::vector<glm::vec3> points, float seconds) {
    std::vector<float> reach(points.size(), 0.0f);  // distance along the path to each point
    for (size_t i = 1; i < points.size(); ++i) reach[i] = reach[i - 1] + glm::distance(points[i - 1], points[i]);
    const float total = reach.back();
    float elapsed = 0.0f;
    while (true) {
        const float f = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
        // Linear easing: the distance covered grows evenly with time.
        const float along = f * total;
        size_t leg = 1;
        while (leg + 1 < points.size() && reach[leg] < along) ++leg;
        const float legLength = reach[leg] - reach[leg - 1];
        // Coinciding points make a leg of length zero, which must not be divided by.
        const float t = legLength > 0.0f ? (along - reach[leg - 1]) / legLength : 1.0f;
        Place(glm::mix(points[leg - 1], points[leg], t));
        // Testing after Place ensures the last point is reached; seconds of 0 or less get there in
        // the first pass.
        if (f >= 1.0f) co_return;
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
}

}  // namespace engine
