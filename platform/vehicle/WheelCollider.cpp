#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(WheelCollider) {
    type.Field("radius", &WheelCollider::radius)
        .Field("width", &WheelCollider::width)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("friction", &WheelCollider::friction)
        .Field("camber", &WheelCollider::camber)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
}

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.015f;  // share of the load
constexpr float kCorneringStiffness = 11.0f;  // lateral force per unit load per radian of slip angle
constexpr float kSlidingShare = 0.8f;         // friction left to a locked or spinning tyre
constexpr float kWheelInertia = 1.2f;         // kg m^2, for a wheel spinning in the air
constexpr float kSkidSlip = 2.5f;             // m/s of slip at which a tyre squeals

// The nearest solid thing below the wheel that is not part of the car itself.
struct GroundRay : btCollisionWorld::RayResultCallback {
    explicit GroundRay(const Transform& car) : car(car) {}

    bool Own(const btCollisionObject& o) const {
        switch (o.getUserIndex()) {
            case PhysicsWorld::kBodyObject:
                return static_cast<const Rigidbody*>(o.getUserPointer())->transform().IsChildOf(car);
            case PhysicsWorld::kColliderObject:
                return static_cast<const Collider*>(o.getUserPointer())->transform().IsChildOf(car);
            default:
                return true;  // joint stands are no ground
        }
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o.hasContactResponse() && !Own(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const Transform& car;
    int child = -1;
    btVector3 normal{0, 1, 0};
};

// Of [-limit, limit], the force that brings demand closest to zero.
float Oppose(float demand, float limit) { return std::clamp(demand, -limit, limit); }

}  // namespace

bool WheelCollider::skidding() const {
    return grounded_ && (std::abs(forwardSlip_) > kSkidSlip || std::abs(sidewaysSlip_) > kSkidSlip);
}

void WheelCollider::ResetState() {
    wasGrounded_ = false;
    angularVelocity_ = 0.0f;
    compression_ = 0.0f;
}

void WheelCollider::Airborne(const glm::vec3& mount, const glm::vec3& up, const WheelDrive& drive, float dt) {
    grounded_ = false;
    wasGrounded_ = false;
    compression_ = 0.0f;
    load_ = 0.0f;
    forwardSlip_ = 0.0f;
    sidewaysSlip_ = 0.0f;
    wheelCenter_ = mount - up * suspensionDistance;
    if (drive.locked) {
        angularVelocity_ = 0.0f;
        return;
    }
    // A free wheel spins up under the engine and stops under the brake.
    angularVelocity_ += drive.driveTorque / kWheelInertia * dt;
    const float brakeStep = drive.brakeTorque / kWheelInertia * dt;
    angularVelocity_ -= Oppose(angularVelocity_, brakeStep);
    angularVelocity_ = std::clamp(angularVelocity_, -400.0f, 400.0f);
}

void WheelCollider::Simulate(Rigidbody& body, const glm::vec3& carPosition, const glm::quat& carRotation,
                             const WheelDrive& drive, float dt) {
    const Transform& car = body.transform();
    const glm::vec3 up = carRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 mount = carPosition + carRotation * car.InverseTransformPoint(transform().position());
    steerAngle_ = drive.steerAngle;

    const float reach = suspensionDistance + radius;
    const btVector3 from = bullet::ToBt(mount);
    const btVector3 to = bullet::ToBt(mount - up * reach);
    GroundRay ray(car);
    PhysicsWorld::Get().bullet().rayTest(from, to, ray);
    Collider* ground = ray.hasHit() ? PhysicsWorld::ColliderAt(*ray.m_collisionObject, ray.child) : nullptr;
    if (!ground) {
        Airborne(mount, up, drive, dt);
        rotationAngle_ = std::fmod(rotationAngle_ + glm::degrees(angularVelocity_ * dt), 360.0f);
        return;
    }

    // Suspension: a spring from full extension, a damper on its speed and a
    // stiff stop when the wheel is pushed up past its travel.
    const float distance = ray.m_closestHitFraction * reach;
    const float compression = reach - distance;
    const float rate = wasGrounded_ ? (compression - compression_) / dt : 0.0f;
    float force = spring * std::min(compression, suspensionDistance) + damper * rate;
    if (compression > suspensionDistance) force += 10.0f * spring * (compression - suspensionDistance);
    force = std::max(force, 0.0f);

    grounded_ = true;
    wasGrounded_ = true;
    compression_ = compression;
    load_ = force;
    contactPoint_ = mount - up * distance;
    contactNormal_ = glm::normalize(bullet::ToGlm(ray.normal));
    wheelCenter_ = mount - up * std::max(distance - radius, 0.0f);
    body.AddForceAtPosition(up * force, contactPoint_);

    // The tyre's frame on the ground.
    const glm::vec3& n = contactNormal_;
    const glm::vec3 carForward = carRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 forward = glm::angleAxis(glm::radians(drive.steerAngle), up) * carForward;
    forward -= n * glm::dot(forward, n);
    if (glm::dot(forward, forward) < 1e-6f) forward = carForward;
    forward = glm::normalize(forward);
    const glm::vec3 side = glm::normalize(glm::cross(n, forward));

    Rigidbody* other = ground->attachedRigidbody();
    glm::vec3 v = body.GetPointVelocity(contactPoint_);
    if (other) v -= other->GetPointVelocity(contactPoint_);
    const float vx = glm::dot(v, forward);
    const float vy = glm::dot(v, side);

    const float grip = friction * drive.grip;
    const float limit = grip * force;
    // The mass this wheel carries: the force that stops its share of the car in one step.
    const float mass = force / kGravity;
    const float stopX = mass * vx / dt;
    const float stopY = 0.8f * mass * vy / dt;

    float fx = 0.0f;
    float fy = 0.0f;
    const float speed = std::sqrt(vx * vx + vy * vy);
    const bool brakeLocks = !drive.abs && drive.brakeTorque / radius > limit && std::abs(vx) > 0.5f;
    if ((drive.locked || brakeLocks) && speed > 0.3f) {
        // A locked wheel slides along its motion: little grip, and none to steer with.
        const float slide = kSlidingShare * limit;
        fx = -Oppose(stopX, slide * std::abs(vx) / speed);
        fy = -Oppose(stopY, slide * std::abs(vy) / speed);
        angularVelocity_ = 0.0f;
        forwardSlip_ = -vx;
    } else {
        // The cornering force the tyre wants, and the grip it leaves along the wheel.
        const float slipAngle = std::atan2(vy, std::max(std::abs(vx), 1.0f));
        const float wanted = -kCorneringStiffness * slipAngle * force;
        // Never more than stops the sideways motion, so a slow car does not shake.
        const float cornering = std::abs(wanted) < std::abs(stopY) ? wanted : -stopY;
        const float needed = std::min(std::abs(cornering), limit);
        const float room = std::sqrt(std::max(limit * limit - needed * needed, 0.0f));

        float driveForce = drive.driveTorque / radius;
        if (drive.tcs && std::abs(driveForce) > room) {
            // Traction control keeps the wheel short of spinning and leaves the corner its grip.
            driveForce = std::copysign(std::max(room, 0.3f * limit), driveForce);
        }
        float resist = drive.brakeTorque / radius + kRollingResistance * force;
        if (drive.abs && resist > room) {
            // Just short of locking, where the tyre still rolls and steers.
            resist = std::max(0.98f * room, 0.5f * limit);
        }
        fx = driveForce - Oppose(driveForce + stopX, resist);
        float spin = 0.0f;
        if (std::abs(fx) > limit) {
            // Past the grip limit the tread slides: less force, and the spin that shows it.
            spin = std::min((std::abs(fx) - limit) / std::max(limit, 1.0f), 1.0f) * 30.0f;
            fx = std::copysign(kSlidingShare * limit, fx);
        }
        const float lateralLimit = std::sqrt(std::max(limit * limit - fx * fx, 0.0f));
        fy = std::clamp(cornering, -lateralLimit, lateralLimit);
        angularVelocity_ = vx / radius + std::copysign(spin, driveForce);
        forwardSlip_ = spin * radius;
    }
    sidewaysSlip_ = vy;

    const glm::vec3 tyreForce = forward * fx + side * fy;
    const glm::vec3 at = contactPoint_ + up * forceAppPointDistance;
    body.AddForceAtPosition(tyreForce, at);
    if (other && !other->isKinematic) other->AddForceAtPosition(-(tyreForce + up * force), contactPoint_);
    rotationAngle_ = std::fmod(rotationAngle_ + glm::degrees(angularVelocity_ * dt), 360.0f);
}

}  // namespace engine
