/*
 * Each fixed step this picks a point to steer for and a speed to reach, turns them into throttle,
 * brake, steering and handbrake, and hands those to the CarController. Point and speed come from
 * the route or from the chased target; on a route, corners ahead, an open end and the traffic
 * rules can lower the speed. Resetting an overturned car, backing out and driving round an
 * obstacle come before normal driving, in that order, and end the step early. Waypoint and timers
 * carry over between steps and start afresh when the driver is enabled.
 */
#include "platform/vehicle/AIDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrafficRules.h"

namespace engine {

REGISTER_COMPONENT(AIDriver) {
    type.Field("mode", &AIDriver::mode)
        .Field("route", &AIDriver::route)
        .Field("target", &AIDriver::target)
        .Field("targetSpeed", &AIDriver::targetSpeed)
        .Field("chaseSpeed", &AIDriver::chaseSpeed)
        .Field("lookAhead", &AIDriver::lookAhead)
        .Field("cornerGrip", &AIDriver::cornerGrip)
        .Field("brakeDecel", &AIDriver::brakeDecel)
        .Field("stuckTime", &AIDriver::stuckTime)
        .Field("reverseTime", &AIDriver::reverseTime)
        .Field("resetWhenOverturned", &AIDriver::resetWhenOverturned);
}

namespace {

constexpr float kGravity = 9.81f;
constexpr float kUprightCos = 0.7f;  // tilted more than about 45 degrees, a car is on its side
constexpr float kAheadStep = 4.0f;  // m between the points of the route ahead shown to the traffic rules
constexpr int kAheadPoints = 10;

// Drops the height, so that a waypoint above or below the car still counts as near and slopes do
// not bend the route.
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(b - a)); }

}  // namespace

void AIDriver::Awake() {
    car_ = GetComponent<CarController>();
    if (!car_) {
        Log::Line("[AIDriver] " + gameObject().name + ": no CarController to drive");
        return;
    }
    car_->externalController = true;
    rules_ = GetComponent<TrafficRules>();
}

void AIDriver::OnEnable() {
    stuckFor_ = 0.0f;
    overturnedFor_ = 0.0f;
    backingOut_ = 0.0f;
    detour_ = 0.0f;
    waypointChosen_ = false;
}

// The car is handed an empty input, so that the throttle or steering of the last step is not the
// last thing it was told.
void AIDriver::OnDisable() {
    input_ = {};
    if (car_) car_->SetExternalInput(input_);
}

glm::vec3 AIDriver::AlongRoute(const glm::vec3& position, float distance) const {
    const size_t n = route->count();
    size_t i = waypoint_;
    // Start from the car's place on the segment it is driving along.
    const glm::vec3 a = route->Point(i + n - 1), b = route->Point(i);
    const glm::vec3 ab = Flat(b - a);
    // Share of the segment already covered: 5 m along one of 20 m gives 100 / 400 = 0.25. The
    // clamp keeps a car beside or beyond the segment on it, and the floor avoids dividing by zero
    // when both points coincide.
    const float t = std::clamp(glm::dot(Flat(position - a), ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    glm::vec3 from = a + (b - a) * t;
    float left = distance;
    // Walks segment by segment, using up the distance left. The bound ends the walk on a loop
    // shorter than the distance asked for.
    for (size_t guard = 0; guard <= n; ++guard) {
        const glm::vec3 to = route->Point(i);
        const float d = FlatDistance(from, to);
        if (d >= left) return from + (to - from) * (left / std::max(d, 1e-6f));
        left -= d;
        from = to;
        if (!route->loop && i + 1 >= n) return to;
        i = (i + 1) % n;
    }
    return from;
}

bool AIDriver::FollowRoute(const glm::vec3& position, float speedMs, glm::vec3& aim, float& wantedKmh) {
    if (!route || route->count() < 2) return false;
    const size_t n = route->count();
    if (!waypointChosen_) {
        // Join the route at the segment nearest to the car, heading for its end.
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < n; ++i) {
            const float d = FlatDistance(position, route->Point(i));
            if (d < best) {
                best = d;
                waypoint_ = i;
            }
        }
        const glm::vec3 next = route->Point(waypoint_), after = route->Point(waypoint_ + 1);
        // The nearest waypoint may already lie behind. With waypoints at z = 0 and 10 and the car
        // at z = 3, the first is nearest, but 10 * 3 > 0 shows the car is past it, so it heads for
        // the second.
        if (glm::dot(Flat(after - next), Flat(position - next)) > 0.0f && (route->loop || waypoint_ + 1 < n)) {
            waypoint_ = (waypoint_ + 1) % n;
        }
        waypointChosen_ = true;
    }
    for (size_t guard = 0; guard < n; ++guard) {
        const glm::vec3 previous = route->Point(waypoint_ + n - 1), next = route->Point(waypoint_);
        // Reached means close by (3 m, or 5 m at 20 m/s) or past the line across the route at the
        // waypoint, so a car that passes wide does not turn back for it.
        const bool reached = FlatDistance(position, next) < std::max(3.0f, 0.25f * speedMs) ||
                             glm::dot(Flat(position - next), Flat(next - previous)) > 0.0f;
        if (!reached) break;
        // The end of an open route still counts as going: a wanted speed of 0 makes FixedUpdate
        // brake and then hold the handbrake.
        if (!route->loop && waypoint_ + 1 >= n) {
            aim = next;
            wantedKmh = 0.0f;
            return true;
        }
        waypoint_ = (waypoint_ + 1) % n;
    }
    aim = AlongRoute(position, lookAhead + 0.5f * speedMs);

    // Slow enough now to make every corner within braking reach at its own speed.
    wantedKmh = targetSpeed;
    float distance = FlatDistance(position, route->Point(waypoint_));
    // Braking distance plus a margin: at 20 m/s and 5 m/s^2, 40 + 40 = 80 m. Corners further off
    // cannot matter yet.
    const float horizon = speedMs * speedMs / (2.0f * brakeDecel) + 40.0f;
    for (size_t k = 0; k < n && distance < horizon; ++k) {
        const size_t j = waypoint_ + k;
        if (!route->loop && j + 1 >= n) {
            wantedKmh = std::min(wantedKmh, std::sqrt(2.0f * brakeDecel * distance) * 3.6f);
            break;
        }
        const glm::vec3 in = Flat(route->Point(j) - route->Point(j + n - 1));
        const glm::vec3 out = Flat(route->Point(j + 1) - route->Point(j));
        const float lengths = std::min(glm::length(in), glm::length(out));
        const float turn = std::acos(std::clamp(glm::dot(in, out) / std::max(glm::length(in) * glm::length(out), 1e-6f), -1.0f, 1.0f));
        // Bends under about 4.6 degrees are taken as straight; the radius below grows without
        // limit as the turn nears zero.
        if (turn > 0.08f) {
            // The arc that touches both segments half the shorter one's length from the corner.
            // Two 20 m segments at a right angle give a 10 m radius and, at 0.7 g, about 8.3 m/s.
            const float radius = 0.5f * lengths / std::tan(0.5f * turn);
            const float corner = std::sqrt(cornerGrip * kGravity * radius);
            // The speed from which braking over the distance left just reaches the corner speed:
            // 20 m before that corner, sqrt(68.7 + 200) = 16.4 m/s, or 59 km/h.
            wantedKmh = std::min(wantedKmh, std::sqrt(corner * corner + 2.0f * brakeDecel * distance) * 3.6f);
        }
        distance += route->SegmentLength(j);
    }
    return true;
}

float AIDriver::KeepTrafficRules(const glm::vec3& position, float speedMs, float wantedKmh) {
    ahead_.clear();
    // The first point is the car itself, the last 36 m along the route. AlongRoute needs the route
    // and waypoint that FollowRoute has just checked and chosen.
    for (int k = 0; k < kAheadPoints; ++k) ahead_.push_back(k == 0 ? position : AlongRoute(position, k * kAheadStep));
    return std::min(wantedKmh, rules_->SpeedLimitKmh(ahead_, speedMs, brakeDecel));
}

bool AIDriver::Chase(glm::vec3& aim, float& wantedKmh) const {
    if (!target) return false;
    aim = target->transform().position();
    // Lead a moving target by the time it takes to close in, a second and a half at most.
    if (const Rigidbody* body = target->GetComponent<Rigidbody>()) {
        const glm::vec3 toTarget = aim - transform().position();
        const float distance = glm::length(toTarget);
        const glm::vec3 own = car_->body() ? car_->body()->velocity() : glm::vec3(0.0f);
        const glm::vec3 along = distance > 0.0f ? toTarget / distance : glm::vec3(0.0f);
        // The floor of 5 m/s keeps the lead time finite and positive when the target is pulling
        // away.
        const float closing = std::max(glm::dot(own - body->velocity(), along), 5.0f);
        aim += body->velocity() * std::min(distance / closing, 1.5f);
    }
    wantedKmh = chaseSpeed;
    return true;
}

bool AIDriver::PressedResetOverturned(float dt) {
    // On its roof the wheels may still spin: the body lying still tells.
    const bool overturned = (resetWhenOverturned || rules_) && transform().up().y < kUprightCos && car_->body() &&
                            glm::length(car_->body()->velocity()) < 1.0f;
    overturnedFor_ = overturned ? overturnedFor_ + dt : 0.0f;
    // When ResetCar refuses, the timer keeps its value, so the reset is tried again on the next
    // step the car still lies there.
    if (overturnedFor_ <= stuckTime || !car_->ResetCar()) return false;
    overturnedFor_ = stuckFor_ = backingOut_ = detour_ = 0.0f;
    car_->SetExternalInput(input_);
    return true;
}

void AIDriver::FixedUpdate() {
    if (!car_) return;
    const float dt = Time::kFixedStep;
    const glm::vec3 position = transform().position();
    const float speedMs = car_->speed / 3.6f;
    glm::vec3 aim(0.0f);
    float wantedKmh = 0.0f;
    const bool going = mode == AIMode::ChaseTarget ? Chase(aim, wantedKmh) : FollowRoute(position, speedMs, aim, wantedKmh);
    if (going && rules_ && mode == AIMode::FollowWaypoints) wantedKmh = KeepTrafficRules(position, speedMs, wantedKmh);
    input_ = {};
    if (!going) {
        if (!reportedNothingToDo_) {
            Log::Line("[AIDriver] " + gameObject().name +
                      (mode == AIMode::ChaseTarget ? ": no target to chase" : ": no route of two or more waypoints"));
            reportedNothingToDo_ = true;
        }
        input_.handbrake = 1.0f;
        car_->SetExternalInput(input_);
        return;
    }

    if (PressedResetOverturned(dt)) return;

    // In the car's own frame z is ahead, so a point 5 m to the positive x side and 5 m ahead gives
    // an angle of 45 degrees.
    const glm::vec3 local = transform().InverseTransformPoint(aim);
    const float angle = glm::degrees(std::atan2(local.x, local.z));
    if (backingOut_ > 0.0f) {
        backingOut_ -= dt;
        input_.brake = 1.0f;  // at a standstill the brake reverses
        input_.steer = backingSteer_;
        if (backingOut_ <= 0.0f) {
            // Traffic keeps to its lanes: it finds its route again rather than driving round.
            if (rules_) waypointChosen_ = false;
            else detour_ = 2.0f * reverseTime;
        }
        car_->SetExternalInput(input_);
        return;
    }
    if (detour_ > 0.0f) {
        // The nose swung away while backing out: keep turning that way, past the obstacle.
        detour_ -= dt;
        input_.throttle = 0.5f;
        input_.steer = -backingSteer_;
        car_->SetExternalInput(input_);
        return;
    }

    // Full lock comes at 70% of the steering angle: with 40 degrees, an aim 14 degrees off gives
    // half lock and 28 or more gives full.
    input_.steer = std::clamp(angle / std::max(0.7f * car_->steerAngle, 1.0f), -1.0f, 1.0f);
    const float error = wantedKmh / 3.6f - speedMs;
    // Full throttle from 2.5 m/s too slow; the brake below waits until the car is over 0.5 m/s too
    // fast, so it coasts in between instead of switching back and forth.
    input_.throttle = std::clamp(0.4f * error, 0.0f, 1.0f);
    // Braking only while moving: held at a standstill it would reverse.
    if (error < -0.5f && speedMs > 1.0f) input_.brake = std::clamp(-0.3f * error, 0.0f, 1.0f);
    if (wantedKmh < 1.0f && speedMs < 1.0f) input_.handbrake = 1.0f;

    const bool behind = std::abs(angle) > 110.0f && car_->speed < 10.0f;
    // The throttle test leaves out a car that stands because it means to, such as one stopped by
    // the traffic rules.
    const bool stuck = wantedKmh > 5.0f && car_->speed < 2.0f && input_.throttle > 0.3f;
    stuckFor_ = stuck ? stuckFor_ + dt : 0.0f;
    if (rules_ && rules_->TakeHeldUp()) {
        backingOut_ = reverseTime;
        backingSteer_ = 0.0f;
    } else if (behind || stuckFor_ > stuckTime) {
        // Back out turning the other way, so that the nose swings towards where it should go.
        backingOut_ = reverseTime;
        // An aim on the positive side gives -1 while reversing and, as the detour negates it, +1
        // when driving forwards again. Backing starts on the next step; this one still sends the
        // normal input.
        backingSteer_ = angle > 0.0f ? -1.0f : 1.0f;
        stuckFor_ = 0.0f;
    }
    car_->SetExternalInput(input_);
}

}  // namespace engine
