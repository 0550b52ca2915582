/*
 * Reads the waypoints from the object's children on each call, so there is no cached path to
 * refresh. Lengths and distances are measured with the height removed, while Point keeps it.
 */
#include "platform/vehicle/Route.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(Route) { type.Field("loop", &Route::loop); }

namespace {
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

size_t Route::count() const { return transform().childCount(); }

glm::vec3 Route::Point(size_t i) const {
    const size_t n = count();
    // The modulo makes Point(n) the first waypoint, which closes a loop; the zero test comes first
    // because i % 0 is undefined.
    return n == 0 ? transform().position() : transform().GetChild(i % n)->position();
}

float Route::SegmentLength(size_t i) const { return glm::distance(Flat(Point(i)), Flat(Point(i + 1))); }

float Route::DistanceTo(const glm::vec3& point) const {
    const size_t n = count();
    if (n < 2) return glm::distance(Flat(point), Flat(Point(0)));
    const glm::vec3 p = Flat(point);
    float best = std::numeric_limits<float>::infinity();
    // Four waypoints make four segments with loop and three without.
    for (size_t i = 0; i < (loop ? n : n - 1); ++i) {
        const glm::vec3 a = Flat(Point(i)), b = Flat(Point(i + 1));
        const glm::vec3 ab = b - a;
        // Clamping t keeps the nearest point on the segment: from (0,0) to (10,0), the point
        // (13,4) gives t = 1.3, cut to 1, and a distance of 5. The lower bound avoids dividing by
        // zero when two waypoints coincide.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

}  // namespace engine
