#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

class btRigidBody;
class btCollisionShape;
class btTransform;

namespace engine {

class Collider;

// How AddForce and its relatives read their amount.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Acceleration,    // m/s², spread over the next physics step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

// Puts its object under physics. The colliders on the object and on its
// children (down to the next body) form the body's shape. A dynamic body is
// moved by gravity, forces and contacts and writes its pose into the
// transform after every physics step; a kinematic one is held where its
// transform is and pushes others without being pushed.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Scene defaults; writing a field takes effect at the next physics step,
    // the setters below at once.
    float mass = 1.0f;            // kg
    float drag = 0.0f;            // 1/s: how fast linear motion dies away
    float angularDrag = 0.05f;    // 1/s: how fast spin dies away
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = false;     // the transform shows a pose blended between the last two steps
    bool continuous = false;      // a fast move stops where its shapes first touch scenery or another continuous body

    // A mass that is not finite and above 0 is refused with a log line.
    void SetMass(float kg);
    void SetDrag(float perSecond);
    void SetAngularDrag(float perSecond);
    void SetUseGravity(bool use);
    // Turning kinematic off lets physics move the body from where it stands, at rest.
    void SetKinematic(bool kinematic);
    void SetInterpolate(bool on);

    glm::vec3 velocity() const;         // m/s of the centre of mass
    glm::vec3 angularVelocity() const;  // rad/s about world axes
    // Non-finite values are refused with a log line; ignored while kinematic.
    void SetVelocity(const glm::vec3& metresPerSecond);
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // m/s of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // The centre of mass from the object's origin along its axes, metres
    // (the object's scale is not applied). Computed from the colliders unless
    // set; any change of the colliders computes it again.
    glm::vec3 centerOfMass();
    glm::vec3 worldCenterOfMass();
    void SetCenterOfMass(const glm::vec3& local);

    // Forces are ignored on a kinematic body; non-finite input is refused with a log line.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from position (world, metres) with force times
    // (1 - distance / radius), nothing beyond the radius (radius 0: no falloff).
    // The push points from upwardsModifier metres below position to the
    // centre of mass, so a positive modifier lifts what it throws.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Bullet put the body to sleep: it has rested for a while.
    bool isSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Joint;

    bool registered() const { return body_ != nullptr; }
    // Makes the Bullet body where the transform is, with no shape yet, and puts it in the world.
    void Register(btCollisionShape& empty);
    void Unregister();
    // Layer or layer matrix changed: enter the world again with new filters.
    void Refilter();
    // The collider of a child of the body's shape (any index when the shape is a single collider).
    Collider* ColliderOfChild(int index) const;
    bool Refuse(const glm::vec3& value, const char* what) const;
    void PushSettings();   // fields into Bullet where they differ from what it has
    void RebuildShape();   // colliders into one shape, mass properties, centre of mass
    void SetDynamicState(bool kinematic);
    // Puts Bullet's body (the object's pose shifted to the centre of mass) where
    // the transform is; teleport: no kinematic velocity comes of the jump.
    void PlaceAtTransform(bool teleport);
    // The object's frame as physics has it (the transform may show a blended pose).
    btTransform ObjectFrame() const;
    void WriteTransform(const glm::vec3& position, const glm::quat& rotation);
    void AddToWorld();
    void RemoveFromWorld();

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> compound_;  // owned when the body needs a compound
    std::vector<Collider*> colliders_;  // every collider that belongs to the body
    std::vector<Collider*> parts_;      // the solid ones, in the order of the shape's children
    glm::vec3 com_{0.0f};          // applied centre of mass
    glm::vec3 comSetting_{0.0f};   // the one game code set, used while explicitCom_
    glm::vec3 inertiaPerKg_{0.0f};
    glm::vec3 preStepVelocity_{0.0f};
    glm::vec3 previousPosition_{0.0f};
    glm::vec3 currentPosition_{0.0f};
    glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat currentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    unsigned long writtenVersion_ = 0;
    unsigned int serial_ = 0;
    float appliedMass_ = 0.0f;
    float appliedDrag_ = -1.0f;
    float appliedAngularDrag_ = -1.0f;
    bool appliedGravity_ = false;
    bool appliedKinematic_ = false;
    bool explicitCom_ = false;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
};

}  // namespace engine
