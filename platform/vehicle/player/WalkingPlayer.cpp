/*
 * Moves a walking character by ray casts and finds the car in front of it. Each Update moves
 * first, then casts the look ray from the new position, so the look events and the enter key go by
 * where the player now stands. Turn and walk amounts come from the input axes or, while a walk
 * target is set, from Steer; Move applies both in the same way. The casts go through CastPastSelf,
 * because they start inside the player's own capsule.
 */
#include "platform/vehicle/player/WalkingPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/player/CarEnterExit.h"

namespace engine {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kMaxSelfHits = 4;  // the capsule can be met at most on the way in and out
constexpr float kWalkWithin = 30.0f;  // degrees off its target at which a walk to it goes forward, not only turns
}  // namespace

void WalkingPlayer::Awake() {
    // A collider already on the object is kept as it is; radius then still sets the distance to
    // walls in Move. The origin is at the feet, so a height of 1.8 puts the new capsule's centre
    // at 0.9.
    if (!GetComponent<Collider>()) {
        auto* capsule = gameObject().AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = {0.0f, height * 0.5f, 0.0f};
    }
    if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>()->isKinematic = true;
}

void WalkingPlayer::Start() {
    if (followCamera) followCamera->SetPlayerCar(&gameObject());
}

// Restarts the ray just beyond each own surface it meets, colliders on child objects included.
// With false, hit may still hold one of those surfaces, so read it only after true.
bool WalkingPlayer::CastPastSelf(glm::vec3 origin, const glm::vec3& direction, float distance,
                                 RaycastHit& hit) const {
    const glm::vec3 dir = glm::normalize(direction);
    float travelled = 0.0f;
    for (int i = 0; i < kMaxSelfHits; ++i) {
        if (!Physics::Raycast(origin, dir, hit, distance - travelled)) return false;
        if (!hit.collider->transform().IsChildOf(transform())) {
            hit.distance += travelled;
            return true;
        }
        constexpr float kPastSurface = 0.01f;  // m: starts beyond the own surface, not on it
        // Keeps the reported distance measured from the first origin: an own surface at 0.35
        // restarts the ray at 0.36, and a wall 1.0 further on is reported at 1.36.
        travelled += hit.distance + kPastSurface;
        origin = hit.point + dir * kPastSurface;
    }
    return false;
}

bool WalkingPlayer::LookRay(RaycastHit& hit) const {
    return CastPastSelf(transform().position() + kUp * rayHeight, transform().forward(), maxDistance, hit);
}

CarEnterExit* WalkingPlayer::CarInSight(RaycastHit& hit) const {
    if (!LookRay(hit)) return nullptr;
    return hit.collider->gameObject().GetComponentInParent<CarEnterExit>();
}

void WalkingPlayer::Update() {
    Move(Time::deltaTime());
    // Move has already run, so the player keeps to the ground even while it may not walk; neither
    // look event is raised then.
    if (!canMove) return;
    RaycastHit hit;
    if (CarInSight(hit)) {
        lookedAtCar.Raise(hit.collider->gameObject());
    } else {
        lookedAway.Raise();
    }
    if (Input::GetKeyDown(VehicleSettings::Get().enterExitKey)) GetIn();
}

void WalkingPlayer::GetIn() {
    if (!canMove) return;  // a car's enter sequence leads it already
    RaycastHit hit;
    CarEnterExit* car = CarInSight(hit);
    if (!car) return;
    // Dropped before the car takes over, or the player would resume this walk once canMove is on
    // again.
    walkTarget_ = nullptr;
    car->Enter(*this);
    gotIn.Raise(car->gameObject());
}

void WalkingPlayer::WalkTo(Object& target) { walkTarget_ = &target; }

void WalkingPlayer::Steer(float& turn, float& walk) {
    RaycastHit hit;
    // Arrival is judged by the ray, not by distance: meeting the target or a child of it ends the
    // walk, while something standing in between does not.
    if (LookRay(hit) && hit.collider->transform().IsChildOf(walkTarget_->transform())) {
        walkTarget_ = nullptr;
        turn = walk = 0.0f;
        return;
    }
    glm::vec3 to = walkTarget_->transform().position() - transform().position();
    glm::vec3 facing = transform().forward();
    to.y = facing.y = 0.0f;
    // Directly above or below the target, or facing straight up or down, there is no level
    // direction to turn by, so the walk ends here.
    if (glm::length(to) < 1e-3f || glm::length(facing) < 1e-3f) {
        walkTarget_ = nullptr;
        turn = walk = 0.0f;
        return;
    }
    // Positive is a turn to the right (clockwise seen from above), as the Horizontal axis turns.
    const float off = glm::degrees(std::atan2(glm::cross(facing, to).y, glm::dot(facing, to)));
    // The most one frame can turn. At 150 degrees per second and 1/60 s that is 2.5, so 1 degree
    // off gives a turn of 0.4, which Move scales back to exactly 1 degree, with no swinging past
    // the target. The floor avoids dividing by zero when turnSpeed is 0.
    const float frameTurn = std::max(turnSpeed * Time::deltaTime(), 1e-3f);
    turn = std::clamp(off / frameTurn, -1.0f, 1.0f);
    walk = std::abs(off) < kWalkWithin ? 1.0f : 0.0f;
}

void WalkingPlayer::Move(float dt) {
    if (dt <= 0.0f) return;
    Transform& t = transform();
    float turn = 0.0f, walk = 0.0f;
    if (canMove && walkTarget_) {
        Steer(turn, walk);
    } else if (canMove) {
        turn = std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
        walk = std::clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    }
    // Turned before the step, so that the heading below is already the new one.
    if (turn != 0.0f) t.Rotate({0.0f, turn * turnSpeed * dt, 0.0f}, true);
    glm::vec3 position = t.position();

    if (walk != 0.0f) {
        const glm::vec3 heading = t.forward() * (walk > 0.0f ? 1.0f : -1.0f);
        float step = std::abs(walk) * walkSpeed * dt;
        // A wall at knee height (above what it can step onto) stops it at its radius.
        RaycastHit wall;
        // The ray reaches radius beyond the step: with a step of 0.04 and a radius of 0.35, a wall
        // at 0.37 shortens the step to 0.02. A wall already nearer than radius gives 0, not a push
        // back.
        if (CastPastSelf(position + kUp * (stepHeight + 0.05f), heading, step + radius, wall)) {
            step = std::max(0.0f, wall.distance - radius);
        }
        position += heading * step;
    }

    // Ground: stand on what lies within a step above or below the feet (or this step's fall), else fall.
    RaycastHit ground;
    const float fall = fallSpeed * dt;
    // Starting 0.4 above the feet and reaching 0.8 finds ground from 0.4 above to 0.4 below. In a
    // 0.1 s frame the fall is 0.6, so the ray reaches that far down and a floor is not passed
    // through.
    if (CastPastSelf(position + kUp * stepHeight, -kUp, stepHeight + std::max(stepHeight, fall), ground)) {
        position.y = ground.point.y;
    } else {
        position.y -= fall;
    }
    if (position != t.position()) t.SetPosition(position);
}

REGISTER_COMPONENT(WalkingPlayer) {
    type.Field("walkSpeed", &WalkingPlayer::walkSpeed)
        .Field("turnSpeed", &WalkingPlayer::turnSpeed)
        .Field("radius", &WalkingPlayer::radius)
        .Field("height", &WalkingPlayer::height)
        .Field("stepHeight", &WalkingPlayer::stepHeight)
        .Field("fallSpeed", &WalkingPlayer::fallSpeed)
        .Field("rayHeight", &WalkingPlayer::rayHeight)
        .Field("maxDistance", &WalkingPlayer::maxDistance)
        .Field("canMove", &WalkingPlayer::canMove)
        .Field("followCamera", &WalkingPlayer::followCamera)
        .Method("GetIn", &WalkingPlayer::GetIn);
}

}  // namespace engine
