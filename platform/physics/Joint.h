#pragma once

#include <limits>
#include <memory>

#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class ComponentType;
class Rigidbody;

// Ties the rigid body of its object (added when missing) to a connected body,
// or to the world when there is none. The joint takes hold at the first
// physics step after it is enabled, in the pose the two bodies have then;
// collisions between the two bodies are off while it holds. When the force
// it must apply exceeds breakForce it breaks: OnJointBreak reaches the
// components of its object and the joint component is destroyed.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;  // nullptr: held by the world
    glm::vec3 anchor{0.0f};        // in the object's local space
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // in the object's local space
    float breakForce = std::numeric_limits<float>::infinity();  // newtons
    // 1: the joint pulls on both bodies; 0: it moves only its own body and
    // leaves the connected one alone. Values between are taken as 1.
    float connectedMassScale = 1.0f;

    Rigidbody* body() const;

    void Awake() override;
    // Fields every joint registers for scene files.
    static void DescribeFields(ComponentType& type);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet constraint between a and b with those frames (in each body's
    // centre-of-mass frame); the hinge axis is the frames' z.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
    // Each physics step before Bullet's: push settings that may change while it holds.
    virtual void Refresh(btTypedConstraint& constraint) {}
    // The constraint while the joint holds; nullptr otherwise.
    btTypedConstraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;

    // Builds, rebuilds or keeps the constraint before a step; it waits while
    // either body is out of the world.
    void Sync(float step);
    void Anchor(Rigidbody& own, Rigidbody* connected);
    void Build(Rigidbody& own, Rigidbody* connected);
    void Release();
    bool UsesStand(const Rigidbody* connected) const;
    bool Holds(const Rigidbody& body) const { return builtBody_ == &body || builtConnected_ == &body; }
    bool Broke() const;

    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btRigidBody> stand_;  // follows the connected body when its mass scale is 0
    btTransform frameInBody_;       // joint frame in the body's object frame
    btTransform frameInConnected_;  // joint frame in the connected object's frame, or in the world
    // What the frames and the constraint were made from; a change makes them again.
    Rigidbody* anchoredTo_ = nullptr;
    glm::vec3 anchoredAnchor_{0.0f};
    glm::vec3 anchoredAxis_{0.0f};
    Rigidbody* builtBody_ = nullptr;
    Rigidbody* builtConnected_ = nullptr;
    glm::vec3 builtComBody_{0.0f};
    glm::vec3 builtComConnected_{0.0f};
    bool anchored_ = false;
    bool broken_ = false;
};

}  // namespace engine
