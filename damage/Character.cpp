#include "damage/Character.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(Character) { type.Field("hips", &Character::hips); }

void Character::GetOut(engine::Object* seated, engine::Object* driver) {
    if (seated) seated->SetActive(false);
    if (driver) driver->SetActive(false);
    const engine::Transform* folder = transform().parent();
    if (engine::Rigidbody* car = folder ? folder->object().GetComponentInParent<engine::Rigidbody>() : nullptr) {
        car->gameObject().SetLayer(kThrowingCarLayer);
        car_ = &car->gameObject();
    }
    gameObject().SetActive(true);
    transform().SetParent(nullptr);
    // A thin limb at throwing speed moves further in a step than it is thick.
    for (engine::Rigidbody* limb : gameObject().GetComponentsInChildren<engine::Rigidbody>()) limb->continuous = true;
    clear_.clear();
}

namespace {
// The ragdoll's own layer and that of the car that threw it, which let each other through.
constexpr uint32_t kPassedThrough = (1u << Character::kRagdollLayer) | (1u << Character::kThrowingCarLayer);
constexpr uint32_t kSolid = engine::Physics::kAllLayers & ~kPassedThrough;

// The first solid collider along the ray for which passes() is false: the
// ray goes on through the few that it passes.
template <typename Passes>
bool FirstHitPast(const glm::vec3& from, const glm::vec3& direction, float reach, Passes passes,
                  engine::RaycastHit& hit) {
    constexpr int kPassedAtMost = 8;  // hood, doors, bumpers, bricks, a barrier's foot...
    constexpr float kPast = 0.01f;    // m on from one of them
    float travelled = 0.0f;
    for (int i = 0; i < kPassedAtMost && travelled < reach; ++i) {
        if (!engine::Physics::Raycast(from + direction * travelled, direction, hit, reach - travelled, kSolid)) return false;
        if (!passes(hit)) {
            hit.distance += travelled;
            return true;
        }
        travelled += hit.distance + kPast;
    }
    return false;
}
}  // namespace

bool Character::OwnCar(const engine::Collider& collider) const {
    return car_ && collider.transform().IsChildOf(car_->transform());
}

bool Character::LandsInside(const glm::vec3& offset) const {
    for (engine::Rigidbody* limb : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        for (engine::Collider* other : engine::Physics::OverlapSphere(limb->transform().position() + offset, kLimbReach, kSolid)) {
            if (!OwnCar(*other)) return true;
        }
    }
    return false;
}

float Character::PlaceAlong(const glm::vec3& direction, float distance) const {
    if (!LandsInside(direction * distance)) return distance;
    const auto ownPart = [this](const engine::RaycastHit& hit) { return OwnCar(*hit.collider); };
    float free = distance;
    for (engine::Rigidbody* limb : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        engine::RaycastHit hit;
        if (FirstHitPast(limb->transform().position(), direction, distance + kClearance, ownPart, hit)) {
            free = std::min(free, hit.distance - kClearance);
        }
    }
    return std::max(free, 0.0f);
}

bool Character::NotScenery(const engine::RaycastHit& hit) const {
    return (hit.rigidbody && !hit.rigidbody->isKinematic) || hit.collider->gameObject().tag == kGroundTag ||
           OwnCar(*hit.collider);
}

bool Character::TakeOutOfScenery(engine::Rigidbody& limb, const glm::vec3& from, glm::vec3& at) const {
    const glm::vec3 move = at - from;
    const float length = glm::length(move);
    engine::RaycastHit hit;
    const auto notScenery = [this](const engine::RaycastHit& h) { return NotScenery(h); };
    if (!(length > 0.0f) || !FirstHitPast(from, move / length, length, notScenery, hit)) return false;
    at = hit.point + hit.normal * kSceneryGap;
    limb.transform().SetPosition(at);
    const glm::vec3 v = limb.velocity();
    limb.SetVelocity(v - hit.normal * std::min(glm::dot(v, hit.normal), 0.0f));
    return true;
}

bool Character::InScenery(const glm::vec3& point) const {
    constexpr float kPoint = 0.001f;  // m round the point
    for (engine::Collider* other : engine::Physics::OverlapSphere(point, kPoint, kSolid)) {
        const engine::Rigidbody* body = other->attachedRigidbody();
        if ((!body || body->isKinematic) && other->gameObject().tag != kGroundTag && !OwnCar(*other)) return true;
    }
    return false;
}

void Character::NoteClearPlaces() {
    clear_.clear();
    // A limb reaching from the hips into a wall (a leg in the footwell of a
    // car crumpled into it) starts just off the wall's face.
    const glm::vec3 centre = hips ? hips->transform().position() : transform().position();
    for (engine::Rigidbody* limb : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        glm::vec3 at = limb->transform().position();
        TakeOutOfScenery(*limb, centre, at);
        clear_.push_back(at);
    }
}

void Character::AfterPhysicsStep() {
    if (!car_) return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The ground's height at the limb: looking down on it from high above, past everything else.
    const auto notGround = [](const engine::RaycastHit& hit) { return hit.collider->gameObject().tag != kGroundTag; };
    const std::vector<engine::Rigidbody*> limbs = gameObject().GetComponentsInChildren<engine::Rigidbody>();
    if (clear_.size() != limbs.size()) NoteClearPlaces();
    for (size_t i = 0; i < limbs.size(); ++i) {
        engine::Rigidbody* limb = limbs[i];
        glm::vec3 at = limb->transform().position();
        engine::RaycastHit hit;
        if (FirstHitPast(at + up * kGroundProbe, -up, 2.0f * kGroundProbe, notGround, hit) && hit.point.y > at.y) {
            at.y = hit.point.y;
            limb->transform().SetPosition(at);
            const glm::vec3 v = limb->velocity();
            limb->SetVelocity(glm::vec3(v.x, std::max(v.y, 0.0f), v.z));
        }
        // The middle's move in this step, from where it last stood clear.
        if (!TakeOutOfScenery(*limb, clear_[i], at) && InScenery(at)) {
            // Its way in not seen (a graze along a face): back where it last stood clear.
            const glm::vec3 in = at - clear_[i];
            at = clear_[i];
            limb->transform().SetPosition(at);
            const glm::vec3 v = limb->velocity();
            if (glm::dot(v, in) > 0.0f) limb->SetVelocity(v - in * glm::dot(v, in) / glm::dot(in, in));
        }
        clear_[i] = at;
    }
}

void Character::Launch(const engine::CarController& car, float lift, float factor) {
    if (!hips) return;
    const glm::vec3 forward = glm::normalize(car.transform().forward());
    const glm::vec3 thrown = (forward + glm::vec3(0.0f, lift, 0.0f)) * car.speed * factor;
    // Head over heels about the car's right axis, faster the faster the car.
    const glm::vec3 spin = glm::normalize(car.transform().right()) * car.speed * kTumblePerKmh;
    const glm::vec3 centre = hips->transform().position();
    // The whole dummy leaves as one body, tumbling: limbs left behind at
    // another speed would wrench the joints apart in the first steps of the flight.
    for (engine::Rigidbody* part : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        part->SetVelocity(thrown + glm::cross(spin, part->transform().position() - centre));
        part->SetAngularVelocity(spin);
    }
    NoteClearPlaces();
}
