/*
 * Keeps a Bullet constraint between the joint's body and a connected body, or the world when there
 * is none. Sync does the work of a step: it releases the constraint when a body is not ready,
 * fixes the rest pose once through Anchor, rebuilds when something built in has changed, then
 * updates the breaking threshold and calls Refresh. The frames from Anchor outlive Release, so a
 * rebuilt joint pulls back to its old rest pose and does not settle where the bodies happen to be.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentType.h"

namespace engine {

using bullet::ToBt;

namespace {
btTransform Offset(const glm::vec3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }
}  // namespace

Joint::Joint() : frameInBody_(btTransform::getIdentity()), frameInConnected_(btTransform::getIdentity()) {}

Joint::~Joint() = default;

void Joint::DescribeFields(ComponentType& type) {
    type.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("breakForce", &Joint::breakForce)
        .Field("connectedMassScale", &Joint::connectedMassScale);
}

Rigidbody* Joint::body() const { return GetComponent<Rigidbody>(); }

// The joint acts on a rigid body of its own object, so one is added if there is none.
void Joint::Awake() {
    if (!body()) gameObject().AddComponent<Rigidbody>();
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->RemoveJoint(*this);
}

// A kinematic body is not moved by constraints in any case, so it needs no stand.
bool Joint::UsesStand(const Rigidbody* connected) const {
    return connected && connectedMassScale == 0.0f && !connected->isKinematic;
}

// Bullet disables a constraint once its impulse goes over the threshold set in Sync.
bool Joint::Broke() const { return constraint_ && !constraint_->isEnabled(); }

void Joint::Sync(float step) {
    if (broken_) return;
    Rigidbody* own = body();
    Rigidbody* connected = connectedBody.get();
    const bool ready = own && own->inWorld_ && own != connected && (!connected || connected->inWorld_);
    if (!ready) {
        Release();
        return;
    }
    // A new connected body, anchor or axis makes the present pose the rest pose. The old
    // constraint goes first, as it was built from the old frames.
    if (anchored_ && (anchoredTo_ != connected || anchoredAnchor_ != anchor || anchoredAxis_ != axis)) {
        Release();
        anchored_ = false;
    }
    if (!anchored_) Anchor(*own, connected);
    // The centres of mass count because Build works them into the frames; a shift calls for a new
    // constraint but not a new anchor.
    const bool stale = builtBody_ != own || builtConnected_ != connected || builtComBody_ != own->com_ ||
                       (connected && builtComConnected_ != connected->com_) ||
                       (stand_ != nullptr) != UsesStand(connected);
    if (constraint_ && stale) Release();
    if (!constraint_) Build(*own, connected);

    // Bullet compares impulses, not forces: 1000 N over a step of 0.02 s becomes a threshold of 20
    // N s. A breakForce that is not finite means the joint does not break.
    constraint_->setBreakingImpulseThreshold(std::isfinite(breakForce) ? breakForce * step : SIMD_INFINITY);
    Refresh(*constraint_);
    if (stand_) {
        // Placed on the connected body with its velocity: Bullet reads a
        // kinematic body's velocity from where it was a step before.
        const btRigidBody& other = *connected->body_;
        btTransform before;
        btTransformUtil::integrateTransform(other.getWorldTransform(), -other.getLinearVelocity(),
                                            -other.getAngularVelocity(), step, before);
        stand_->setWorldTransform(other.getWorldTransform());
        stand_->setInterpolationWorldTransform(before);
    }
}

// Stores one joint frame twice, relative to each body's object frame, so the two coincide in the
// present pose. Without a connected body the second stays in world space.
void Joint::Anchor(Rigidbody& own, Rigidbody* connected) {
    glm::vec3 direction = axis;
    if (!(glm::length(direction) > 1e-6f) || !std::isfinite(glm::length(direction))) {
        Log::Line("[Joint] " + gameObject().name + ": axis refused, it has no direction; x is used");
        direction = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    const btVector3 z = ToBt(glm::normalize(direction));
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // The constructor takes rows, so the three axes are interleaved to become columns, with the
    // joint's axis as z.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    const btTransform frame = own.ObjectFrame();
    // The anchor scales with the object, as everything in its local space does.
    const glm::vec3 worldAnchor = own.transform().TransformPoint(anchor);
    frameInBody_ = btTransform(basis, frame.invXform(ToBt(worldAnchor)));
    const btTransform inWorld = frame * frameInBody_;
    frameInConnected_ = connected ? connected->ObjectFrame().inverse() * inWorld : inWorld;
    anchored_ = true;
    anchoredTo_ = connected;
    anchoredAnchor_ = anchor;
    anchoredAxis_ = axis;
}

void Joint::Build(Rigidbody& own, Rigidbody* connected) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Bullet places a body's origin at its centre of mass, so the frame is shifted by it: an
    // anchor at (0, 3, 0) with the centre at (0, 1, 0) becomes (0, 2, 0).
    const btTransform frameA = Offset(-own.com_) * frameInBody_;
    btRigidBody* other = &btTypedConstraint::getFixedBody();
    btTransform frameB = frameInConnected_;
    if (connected) {
        frameB = Offset(-connected->com_) * frameInConnected_;
        other = connected->body_.get();
        if (UsesStand(connected)) {
            // An infinitely heavy stand in the connected body's place: the joint
            // moves its own body only.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &physics.emptyShape());
            stand_ = std::make_unique<btRigidBody>(info);
            stand_->setUserIndex(PhysicsWorld::kStandObject);
            stand_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            stand_->forceActivationState(DISABLE_DEACTIVATION);
            stand_->setWorldTransform(connected->body_->getWorldTransform());
            stand_->setInterpolationWorldTransform(connected->body_->getWorldTransform());
            physics.bullet().addRigidBody(stand_.get(), 0, 0);
            other = stand_.get();
        }
    }
    constraint_ = MakeConstraint(*own.body_, *other, frameA, frameB);
    // The true argument turns off collisions between the two bodies the constraint links.
    physics.bullet().addConstraint(constraint_.get(), true);
    builtBody_ = &own;
    builtConnected_ = connected;
    builtComBody_ = own.com_;
    builtComConnected_ = connected ? connected->com_ : glm::vec3(0.0f);
    // A sleeping body would not respond to the new constraint until something else woke it.
    own.body_->activate(true);
}

// The constraint goes before the stand because it refers to it.
void Joint::Release() {
    PhysicsWorld* physics = PhysicsWorld::Existing();
    if (constraint_ && physics) physics->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    if (stand_ && physics) physics->bullet().removeRigidBody(stand_.get());
    stand_.reset();
    builtBody_ = nullptr;
    builtConnected_ = nullptr;
}

}  // namespace engine
