#include "platform/vehicle/TrafficRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TrafficLight.h"

namespace engine {

REGISTER_COMPONENT(TrafficRules) {
    type.Field("standingGap", &TrafficRules::standingGap)
        .Field("headway", &TrafficRules::headway)
        .Field("carLength", &TrafficRules::carLength)
        .Field("laneHalfWidth", &TrafficRules::laneHalfWidth)
        .Field("stopShort", &TrafficRules::stopShort)
        .Field("rayReach", &TrafficRules::rayReach)
        .Field("patience", &TrafficRules::patience);
}

namespace {

constexpr float kFree = 1000.0f;    // m/s: no limit
constexpr float kHeldUp = 0.5f;     // m/s: below this a limit holds the car where it stands
constexpr float kRayHeight = 0.7f;  // m above the line: bumper height, under the mirrors

std::vector<TrafficRules*>& Registry() {
    static std::vector<TrafficRules*> rules;
    return rules;
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// Whether object is car or one of its parts.
bool PartOf(const Object* object, const Object& car) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (&t->object() == &car) return true;
    }
    return false;
}

// Whether object belongs to a traffic car (another one's rules see to it).
bool InTraffic(const Object* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (t->object().GetComponent<TrafficRules>()) return true;
    }
    return false;
}

// Metres along path to the point nearest to p when p lies within halfWidth of it, else -1.
float AlongPath(const std::vector<glm::vec3>& path, const glm::vec3& p, float halfWidth, glm::vec3* direction) {
    float travelled = 0.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 a = Flat(path[i]), ab = Flat(path[i + 1]) - a;
        const float length = glm::length(ab);
        if (length < 1e-3f) continue;
        const glm::vec3 along = ab / length;
        const float t = glm::dot(Flat(p) - a, along);
        if (t >= 0.0f && t <= length && glm::length(Flat(p) - (a + along * t)) < halfWidth) {
            if (direction) *direction = along;
            return travelled + t;
        }
        travelled += length;
    }
    return -1.0f;
}

}  // namespace

const std::vector<TrafficRules*>& TrafficRules::all() { return Registry(); }

void TrafficRules::Awake() { car_ = GetComponent<CarController>(); }

void TrafficRules::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    heldUpFor_ = 0.0f;
    heldUpTooLong_ = false;
}

void TrafficRules::OnDisable() { std::erase(Registry(), this); }

TrafficRules::~TrafficRules() { std::erase(Registry(), this); }

float TrafficRules::LightLimit(float speedMs, float brakeDecel) {
    const glm::vec3 position = transform().position(), heading = transform().forward();
    float limit = kFree;
    for (const TrafficLight* light : TrafficLight::all()) {
        if (!light->stopsTraffic()) continue;
        const float toLine = light->DistanceToStopLine(position, heading);
        if (toLine < 0.0f) continue;
        // Too close to stop before the line: it goes on through, as the light is yellow
        // or has only just turned red behind a car already committed to the junction.
        if (speedMs * speedMs / (2.0f * brakeDecel) > toLine) continue;
        limit = std::min(limit, std::sqrt(2.0f * brakeDecel * std::max(toLine - stopShort, 0.0f)));
    }
    return limit;
}

float TrafficRules::TrafficLimit(const std::vector<glm::vec3>& path, float brakeDecel, const TrafficRules*& blocker) const {
    float limit = kFree;
    const glm::vec3 position = transform().position();
    const float reach = glm::length(Flat(path.back() - position)) + carLength;
    for (const TrafficRules* other : Registry()) {
        if (other == this) continue;
        const glm::vec3 p = other->transform().position();
        if (glm::length(Flat(p - position)) > reach) continue;
        glm::vec3 direction(0.0f);
        const float along = AlongPath(path, p, laneHalfWidth, &direction);
        if (along < 0.5f) continue;
        const Rigidbody* body = other->car_ ? other->car_->body() : nullptr;
        const float away = body ? std::max(glm::dot(body->velocity(), direction), 0.0f) : 0.0f;
        const float room = std::max(along - carLength - standingGap, 0.0f);
        // Keep the headway, and never more speed than braking to its tail allows.
        const float keep = std::min(room / headway, std::sqrt(away * away + 2.0f * brakeDecel * room));
        if (keep < limit) {
            limit = keep;
            blocker = other;
        }
    }
    return limit;
}

float TrafficRules::ObstacleLimit(const std::vector<glm::vec3>& path, float speedMs, float brakeDecel) const {
    const glm::vec3 lift(0.0f, kRayHeight, 0.0f);
    // Far enough to stop in, at the least.
    const float reach = std::max(rayReach, speedMs * speedMs / (2.0f * brakeDecel) + 0.5f * carLength + standingGap + 2.0f);
    float travelled = 0.0f;
    for (size_t i = 0; i + 1 < path.size() && travelled < reach; ++i) {
        const glm::vec3 a = path[i] + lift, ab = Flat(path[i + 1] - path[i]);
        const float length = std::min(glm::length(ab), reach - travelled);
        if (length < 1e-3f) continue;
        const glm::vec3 along = ab / glm::length(ab);
        float from = 0.0f;
        // Step past its own parts and the other traffic cars, which it keeps its distance from by their speed.
        for (int tries = 0; tries < 4 && from < length; ++tries) {
            RaycastHit hit;
            if (!Physics::Raycast(a + along * from, along, hit, length - from)) break;
            const Object* object = hit.collider ? &hit.collider->gameObject() : nullptr;
            if (!PartOf(object, gameObject()) && !InTraffic(object)) {
                const float room = std::max(travelled + from + hit.distance - 0.5f * carLength - standingGap, 0.0f);
                return std::min(room / headway, std::sqrt(2.0f * brakeDecel * room));
            }
            from += hit.distance + 0.05f;
        }
        travelled += length;
    }
    return kFree;
}

float TrafficRules::SpeedLimitKmh(const std::vector<glm::vec3>& path, float speedMs, float brakeDecel) {
    const float lights = LightLimit(speedMs, brakeDecel);
    const TrafficRules* blocker = nullptr;
    const float traffic = path.size() < 2 ? kFree : TrafficLimit(path, brakeDecel, blocker);
    const float obstacle = path.size() < 2 ? kFree : ObstacleLimit(path, speedMs, brakeDecel);
    const float limit = std::min({lights, traffic, obstacle});

    // A queue waits for the light at its head.
    waitingForLight_ = limit < kHeldUp && (lights < kHeldUp || (traffic < kHeldUp && blocker && blocker->waitingForLight_));
    const bool heldUp = limit < kHeldUp && speedMs < kHeldUp && !waitingForLight_;
    heldUpFor_ = heldUp ? heldUpFor_ + Time::kFixedStep : 0.0f;
    if (heldUpFor_ > patience) {
        heldUpFor_ = 0.0f;
        heldUpTooLong_ = true;
    }
    return limit * 3.6f;
}

bool TrafficRules::TakeHeldUp() { return std::exchange(heldUpTooLong_, false); }

}  // namespace engine
