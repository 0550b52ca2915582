/*
 * Ties a game object to one Bullet body: settings go in, colliders become the body's shape, and
 * game code reads or pushes its motion. The public settings are plain fields, and PushSettings
 * compares them with the applied values and hands the differences to Bullet. Register creates the
 * body with an empty shape, RebuildShape gives it the real one, and Unregister takes it down
 * again. Bullet's pose sits at the centre of mass while the transform sits at the object's origin,
 * so code that crosses between them goes through com_. Changes of shape, layer or kinematic state
 * take the body out of the world and put it back.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// These fields can be written without going through a setter. PushSettings therefore checks the
// values again and finds changes by comparison, not by being told.
REGISTER_COMPONENT(Rigidbody) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("interpolate", &Rigidbody::interpolate)
        .Field("continuous", &Rigidbody::continuous);
}

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Bodies below these speeds (m/s, rad/s) for two seconds go to sleep; Bullet's
// own thresholds would put a slowly rolling car to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// A continuous body sweeps its shapes along a step's move longer than this (m).
constexpr float kSweptMotion = 0.1f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Drag slows a body by 1 / (1 + drag * step) every step; Bullet's damping d
// keeps (1 - d) ^ seconds of the velocity, so d is what gives the same per step.
float DampingFor(float drag) {
    // With drag 1 and a step of 0.02 s, kept is 1 / 1.02 = 0.9804; to the power 50 that is 0.3715,
    // so the damping is 0.6285. The drag must not be negative, which PushSettings checks before it
    // calls this.
    const float kept = 1.0f / (1.0f + drag * Time::kFixedStep);
    return 1.0f - std::pow(kept, 1.0f / Time::kFixedStep);
}

// A pure shift without rotation. Multiplied on the right of a pose, it moves along that pose's own
// axes, which is how the code steps between object origin and centre of mass.
btTransform Offset(const glm::vec3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

}  // namespace

// Defined here, where Bullet's types are complete, because deleting the owned body and compound
// needs their full definitions.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
    // Existing is used instead of Get so that disabling a body during teardown does not create a
    // new physics world.
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->RemoveBody(*this);
}

// ---- settings ------------------------------------------------------------------

bool Rigidbody::Refuse(const glm::vec3& value, const char* what) const {
    // Returns true when the value must not be used, so callers can chain it with their other
    // reasons to return early.
    if (Finite(value)) return false;
    Log::Line("[Rigidbody] " + gameObject().name + ": " + what + " refused, it is not finite");
    return true;
}

void Rigidbody::SetMass(float kg) {
    // The negated comparison also catches NaN, for which kg > 0 is false; infinity needs the
    // second test.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        Log::Line("[Rigidbody] " + gameObject().name + ": mass " + std::to_string(kg) + " refused, it must be above 0");
        return;
    }
    mass = kg;
    PushSettings();
}

// The value is stored unchecked, since PushSettings does the checking. Without a body it simply
// waits in the field until Register pushes it.
void Rigidbody::SetDrag(float perSecond) {
    drag = perSecond;
    PushSettings();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    PushSettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    PushSettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    PushSettings();
}

void Rigidbody::SetInterpolate(bool on) {
    interpolate = on;
    // Blending starts afresh from the pose the body has now.
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
}

// Brings Bullet in line with the fields. The setters call it after a write, and the velocity,
// force and torque methods call it first, so it may run many times per step and mostly skips what
// has not changed.
void Rigidbody::PushSettings() {
    if (!body_) return;
    // A mass written straight to the field never passed SetMass. A bad one falls back to the last
    // applied mass, or to 1 if there is none: with 5 applied, a written 0 becomes 5 again.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Line("[Rigidbody] " + gameObject().name + ": mass " + std::to_string(mass) + " refused, it must be above 0");
        mass = appliedMass_ > 0.0f ? appliedMass_ : 1.0f;
    }
    // Must come before the mass check: SetDynamicState applies the mass too and records it, so the
    // next block then has nothing left to do.
    if (isKinematic != appliedKinematic_) SetDynamicState(isKinematic);
    if (mass != appliedMass_) {
        appliedMass_ = mass;
        // A kinematic body has mass 0 in Bullet. The new mass is only noted here, and
        // SetDynamicState uses it when the body turns dynamic.
        if (!isKinematic) {
            body_->setMassProps(mass, ToBt(inertiaPerKg_ * mass));
            body_->updateInertiaTensor();
        }
    }
    if (drag != appliedDrag_ || angularDrag != appliedAngularDrag_) {
        // Both drags return to their applied values even if only one is bad. Before the first push
        // those are -1, which max turns into 0.
        if (drag < 0.0f || angularDrag < 0.0f || !std::isfinite(drag) || !std::isfinite(angularDrag)) {
            Log::Line("[Rigidbody] " + gameObject().name + ": negative drag refused");
            drag = std::max(appliedDrag_, 0.0f);
            angularDrag = std::max(appliedAngularDrag_, 0.0f);
        }
        appliedDrag_ = drag;
        appliedAngularDrag_ = angularDrag;
        body_->setDamping(DampingFor(drag), DampingFor(angularDrag));
    }
    // Set on each call because no applied copy is kept to compare with. A threshold of 0 turns the
    // sweep off in Bullet.
    body_->setCcdMotionThreshold(continuous ? kSweptMotion : 0.0f);
    if (useGravity != appliedGravity_) {
        appliedGravity_ = useGravity;
        // Bullet gives a dynamic body the world's gravity whenever it is added, unless this flag
        // is set. Bodies are often removed and added again here, so setting the gravity to zero
        // alone would not last.
        int flags = body_->getFlags();
        if (useGravity) flags &= ~BT_DISABLE_WORLD_GRAVITY;
        else flags |= BT_DISABLE_WORLD_GRAVITY;
        body_->setFlags(flags);
        body_->setGravity(useGravity ? PhysicsWorld::Get().bullet().getGravity() : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang where it is after its gravity changed.
        body_->activate(true);
    }
}

// Switches between kinematic and dynamic. Bullet sorts bodies into its lists when they are added,
// so the switch happens outside the world. Both velocities are cleared, so the body starts its new
// state at rest.
void Rigidbody::SetDynamicState(bool kinematic) {
    const bool wasInWorld = inWorld_;
    RemoveFromWorld();
    int flags = body_->getCollisionFlags();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    if (kinematic) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or Bullet would stop following its moves.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass, ToBt(inertiaPerKg_ * mass));
        // The state has to be forced, because the ordinary setter leaves a body marked
        // DISABLE_DEACTIVATION as it is.
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0);
    }
    body_->updateInertiaTensor();
    // Makes the last pose equal to the present one, so that no velocity is derived from an older
    // move.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    appliedKinematic_ = kinematic;
    appliedMass_ = mass;
    // Register gets here through PushSettings before the body has joined the world, and adds it
    // itself afterwards.
    if (wasInWorld) AddToWorld();
}

// ---- in the world --------------------------------------------------------------

void Rigidbody::Register(btCollisionShape& empty) {
    // There is no motion state: poses are read from and written to the body directly. The empty
    // shape is shared and not owned, so it must outlive the body or be replaced first.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &empty, btVector3(0, 0, 0));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyObject);
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    com_ = glm::vec3(0.0f);
    explicitCom_ = false;
    // The inertia of a solid 1 m cube per kilogram, (1 + 1) / 12 = 1/6 on each axis, until
    // RebuildShape measures the real shape.
    inertiaPerKg_ = glm::vec3(1.0f / 6.0f);
    // Mass 0, drags of -1 and the opposite gravity differ from any valid setting, so the
    // PushSettings call below applies them all to the new body. Kinematic starts as false because
    // a fresh body with mass is dynamic.
    appliedMass_ = 0.0f;
    appliedDrag_ = -1.0f;
    appliedAngularDrag_ = -1.0f;
    appliedGravity_ = !useGravity;
    appliedKinematic_ = false;
    shapeDirty_ = false;
    // The pose comes before the settings, since SetDynamicState copies the current pose as the
    // last one.
    PlaceAtTransform(true);
    writtenVersion_ = transform().version();
    PushSettings();
    AddToWorld();
}

// The body leaves the world before anything it uses is freed, and it is deleted before the
// compound it may point at.
void Rigidbody::Unregister() {
    RemoveFromWorld();
    colliders_.clear();
    parts_.clear();
    body_.reset();
    compound_.reset();
    shapeDirty_ = false;
}

void Rigidbody::AddToWorld() {
    if (inWorld_ || !body_) return;
    PhysicsWorld& physics = PhysicsWorld::Get();
    const int layer = gameObject().layer();
    physics.bullet().addRigidBody(body_.get(), physics.GroupFor(layer), physics.MaskFor(layer));
    inWorld_ = true;
}

void Rigidbody::RemoveFromWorld() {
    if (!inWorld_) return;
    PhysicsWorld::Get().bullet().removeRigidBody(body_.get());
    inWorld_ = false;
}

// Bullet takes the group and mask when a body is added, so a new layer or matrix only counts after
// adding it again.
void Rigidbody::Refilter() {
    if (!inWorld_) return;
    RemoveFromWorld();
    AddToWorld();
}

// Undoes the centre-of-mass shift to get the object's own pose. With com_ (0, 0.5, 0) and an
// unrotated body at height 2, the object's origin is at height 1.5. Needs a body.
btTransform Rigidbody::ObjectFrame() const { return body_->getWorldTransform() * Offset(-com_); }

// The opposite of ObjectFrame: puts the body where the transform is, shifted to the centre of
// mass. The transform's scale plays no part in the shift.
void Rigidbody::PlaceAtTransform(bool teleport) {
    const Transform& t = transform();
    const btTransform pose = ToBt(t.position(), t.rotation()) * Offset(com_);
    body_->setWorldTransform(pose);
    // A kinematic body keeps where it was at the last step, so that Bullet
    // gives it the velocity of its move and it pushes what it meets.
    if (teleport) body_->setInterpolationWorldTransform(pose);
    if (teleport) {
        // Making both poses equal keeps interpolation from drawing the body on its way from the
        // old place to the new one.
        currentPosition_ = previousPosition_ = t.position();
        currentRotation_ = previousRotation_ = t.rotation();
    }
    body_->activate(true);
    // Refreshes the broadphase box now, so that queries made before the next step look for the
    // body in its new place.
    if (inWorld_) PhysicsWorld::Get().bullet().updateSingleAabb(body_.get());
}

void Rigidbody::WriteTransform(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
}

Collider* Rigidbody::ColliderOfChild(int index) const {
    // Without a compound the body has at most one solid collider, so the index does not matter and
    // is not checked.
    if (!compound_) return parts_.empty() ? nullptr : parts_.front();
    if (index < 0 || static_cast<size_t>(index) >= parts_.size()) return nullptr;
    return parts_[static_cast<size_t>(index)];
}

// ---- the shape -----------------------------------------------------------------

void Rigidbody::RebuildShape() {
    shapeDirty_ = false;
    if (!body_) return;
    const bool wasInWorld = inWorld_;
    // Leaving the world drops Bullet's contact caches of the old shape.
    RemoveFromWorld();
    // Must be read before com_ changes below, since it relies on the old offset; the object's
    // origin then stays put through the rebuild.
    const btTransform frame = ObjectFrame();
    const unsigned long version = transform().version();

    parts_.clear();
    std::vector<btTransform> poses;
    float volume = 0.0f;
    glm::vec3 weighted(0.0f);
    for (Collider* c : colliders_) {
        c->BuildShape();
        // Keeps the difference between the two transform versions, so a change that raises both by
        // the same amount leaves it equal.
        c->seenVersion_ = c->transform().version() - version;
        if (!c->shape_) {
            c->DropObject();
            continue;
        }
        const btTransform pose = c->ShapePose();
        // A trigger gets a Bullet object of its own, placed in the world, and adds neither shape
        // nor volume to the body.
        if (c->isTrigger) {
            c->BuildObject(frame * pose);
            continue;
        }
        // The collider may still have an object of its own from when it was a trigger.
        c->DropObject();
        parts_.push_back(c);
        poses.push_back(pose);
        glm::vec3 centroid(0.0f);
        const float v = c->Volume(c->builtScale_, centroid);
        volume += v;
        weighted += v * ToGlm(pose * ToBt(centroid));
    }
    // A centre set by game code wins; otherwise it is the mean of the centroids weighted by
    // volume. Volumes 1 at x = 0 and 3 at x = 2 give 6 / 4 = 1.5. With no volume it is the
    // object's origin.
    const glm::vec3 com = explicitCom_ ? comSetting_ : (volume > 0.0f ? weighted / volume : glm::vec3(0.0f));

    const btTransform toCom = Offset(-com);
    std::unique_ptr<btCollisionShape> compound;
    btCollisionShape* shape = &PhysicsWorld::Get().emptyShape();
    if (parts_.size() == 1) {
        // A lone collider can lend its shape directly, but only if it sits on the centre of mass,
        // within a millionth of a metre, and unrotated, because a bare shape has no pose of its
        // own.
        const btTransform only = toCom * poses.front();
        const btQuaternion q = only.getRotation();
        const bool identity = only.getOrigin().length2() < 1e-12f &&
                              btFabs(q.x()) + btFabs(q.y()) + btFabs(q.z()) < 1e-6f;
        if (identity) shape = parts_.front()->shape_.get();
    }
    if (!parts_.empty() && shape == &PhysicsWorld::Get().emptyShape()) {
        // A tree of the children pays off only for bigger compounds.
        auto made = std::make_unique<btCompoundShape>(parts_.size() > 8, static_cast<int>(parts_.size()));
        // Children go in the order of parts_, which ColliderOfChild relies on to turn a child
        // index back into a collider.
        for (size_t i = 0; i < parts_.size(); ++i) made->addChildShape(toCom * poses[i], parts_[i]->shape_.get());
        shape = made.get();
        compound = std::move(made);
    }
    btVector3 unit(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);  // a 1 m cube when there is nothing to measure
    // Measured for 1 kg. Inertia grows in proportion to mass, so a later mass change only
    // multiplies this and needs no new measurement.
    if (!parts_.empty()) shape->calculateLocalInertia(1.0f, unit);
    inertiaPerKg_ = ToGlm(unit);

    // Moving the centre of mass keeps every point of the body at its speed.
    const btVector3 shift = frame.getBasis() * ToBt(com - com_);
    // The velocity at the new centre is the old one plus spin cross shift: turning at 2 rad/s
    // about z with a shift of 1 m along x adds 2 m/s along y.
    const btVector3 spin = body_->getAngularVelocity();
    body_->setLinearVelocity(body_->getLinearVelocity() + spin.cross(shift));
    com_ = com;
    const btTransform pose = frame * Offset(com_);
    body_->setWorldTransform(pose);
    // The origin jumped with the centre of mass; setting the last pose too keeps that jump from
    // counting as motion.
    body_->setInterpolationWorldTransform(pose);
    body_->setCollisionShape(shape);
    // The previous compound is freed here, so the body has to have its new shape already.
    compound_ = std::move(compound);
    if (!isKinematic) body_->setMassProps(mass, ToBt(inertiaPerKg_ * mass));
    body_->updateInertiaTensor();
    if (wasInWorld) AddToWorld();
    body_->activate(true);
}

// ---- motion --------------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

// The settings must go first: a pending kinematic change pushed later would clear the velocity
// just set. A kinematic body ignores the call, as its velocity comes from its moves.
void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
    PushSettings();  // a mass or kinematic flag written just before counts
    if (Refuse(metresPerSecond, "velocity") || !body_ || isKinematic) return;
    body_->setLinearVelocity(ToBt(metresPerSecond));
    body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    PushSettings();  // a mass or kinematic flag written just before counts
    if (Refuse(radiansPerSecond, "angular velocity") || !body_ || isKinematic) return;
    body_->setAngularVelocity(ToBt(radiansPerSecond));
    body_->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    // Despite its name, Bullet's call wants the offset from the centre of mass along world axes,
    // so the point is not rotated into the body's frame.
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

glm::vec3 Rigidbody::centerOfMass() {
    // Pending collider changes can move the centre, so the rebuild is done now and not left for
    // the next step.
    if (shapeDirty_) RebuildShape();
    return com_;
}

glm::vec3 Rigidbody::worldCenterOfMass() {
    // Called first even when its result goes unused, because a rebuild inside it can move the
    // body's origin.
    const glm::vec3 local = centerOfMass();
    if (body_) return ToGlm(body_->getWorldTransform().getOrigin());
    return transform().position() + transform().rotation() * local;
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    if (Refuse(local, "centre of mass")) return;
    comSetting_ = local;
    // From now on RebuildShape takes this point, given in the object's own frame, over the
    // volume-weighted one.
    explicitCom_ = true;
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->BodyChanged(*this);
}

bool Rigidbody::isSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    PushSettings();  // a mass or kinematic flag written just before counts
    if (Refuse(force, "force") || !body_ || isKinematic) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * mass)); break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    PushSettings();  // a mass or kinematic flag written just before counts
    if (Refuse(force, "force") || Refuse(worldPoint, "force position") || !body_ || isKinematic) return;
    body_->activate(true);
    // The arm runs from the centre of mass along world axes. A force whose line misses the centre
    // also turns the body.
    const btVector3 arm = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: body_->applyForce(ToBt(force * mass), arm); break;
        case ForceMode::Impulse: body_->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * mass), arm); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    PushSettings();  // a mass or kinematic flag written just before counts
    if (Refuse(torque, "torque") || !body_ || isKinematic) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        // These two ignore the inertia: the spin changes by torque per second, or at once.
        case ForceMode::Acceleration:
            // The whole step's gain is added at once: 10 rad/s² gives 10 * 0.02 = 0.2 rad/s.
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque * Time::kFixedStep));
            break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque)); break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Log::Line("[Rigidbody] " + gameObject().name + ": explosion refused, its force, radius or lift is not finite");
        return;
    }
    if (Refuse(position, "explosion position") || !body_ || isKinematic) return;
    const glm::vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - position);
    // A radius of 0 or less means no limit: the body is pushed at full strength from any distance.
    if (radius > 0.0f && distance >= radius) return;
    // Falls off in a straight line to the edge: at 4 m with a radius of 10 m, 0.6 of the force is
    // left.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The lift lowers the source for the direction only, which tilts the push upwards; the falloff
    // above still uses the real position.
    const glm::vec3 away = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // When the source lies on the centre of mass there is no direction to normalise, so the push
    // goes straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

}  // namespace engine
