/*
 * Keeps a Bullet world and the engine's bodies, colliders and joints in agreement. Changes between
 * steps mostly just queue work; PhysicsStep then takes in moved transforms, rebuilds queued
 * shapes, readies joints, steps Bullet, writes poses back, and reports contacts and broken joints,
 * in that order. Transform version numbers tie the parts together: a version that differs from the
 * recorded one means something else moved the object, so code here that writes a transform must
 * record the version afterwards. Render blends bodies between their last two step poses and
 * follows the same rule.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweptDynamicsWorld.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr float kGravity = -9.81f;
// Manifold points further apart than this are near misses, not contacts.
constexpr float kTouching = 0.0f;

// What the pair filter needs to know of a Bullet object.
struct Nature {
    // Null for a collider that no body owns, which is scenery.
    const Rigidbody* body = nullptr;  // the body it is or moves with
    bool trigger = false;
    bool moving = false;  // a dynamic body
};

// The user index decides what the user pointer is cast to, and whatever is not a body is taken for
// a collider, so stand objects must be filtered out before this call. A collider's own object
// never counts as moving, even when its body does; the pair filter looks at body for that.
Nature NatureOf(const btCollisionObject& o) {
    if (o.getUserIndex() == PhysicsWorld::kBodyObject) {
        return {static_cast<const Rigidbody*>(o.getUserPointer()), false, !o.isStaticOrKinematicObject()};
    }
    const auto* c = static_cast<const Collider*>(o.getUserPointer());
    return {c->attachedRigidbody(), o.hasContactResponse() == false, false};
}

// Two objects whose boxes overlap are looked at closer when their layers
// collide and something can come of it: a dynamic body is involved, or a
// trigger meets something that moves (a kinematic body included).
struct PairFilter : btOverlapFilterCallback {
    // Both directions must agree: each object's group has to be in the other's mask.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const auto& a = *static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a.getUserIndex() == PhysicsWorld::kStandObject || b.getUserIndex() == PhysicsWorld::kStandObject) {
            return false;
        }
        const Nature na = NatureOf(a);
        const Nature nb = NatureOf(b);
        // A body does not meet the triggers it carries.
        if (na.body && na.body == nb.body) return false;
        // For a trigger, owning or being any body is enough, while a solid pair needs a dynamic
        // one. A kinematic body therefore pairs with a trigger in the scenery but not with a wall.
        if (na.trigger || nb.trigger) return na.body || nb.body;
        return na.moving || nb.moving;
    }
};

// One sum per value is enough: a NaN or infinity in any component leaves the sum NaN or infinite,
// even when opposite infinities meet.
bool FinitePose(const Transform& t) {
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    return std::isfinite(p.x + p.y + p.z) && std::isfinite(q.x + q.y + q.z + q.w);
}

// Number of ancestors, 0 for a root. WriteBack sorts by it so that parents are written before
// their children.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// Creates the system on first use and hands its ownership to the World.
PhysicsWorld& PhysicsWorld::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    auto made = std::make_unique<PhysicsWorld>();
    PhysicsWorld* physics = made.get();
    world.AddSystem(std::move(made));
    return *physics;
}

// Unlike Get, this creates nothing and returns null when there is no physics system.
PhysicsWorld* PhysicsWorld::Existing() { return World::Get().GetSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() { Create(); }

PhysicsWorld::~PhysicsWorld() { Destroy(); }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *world_; }

// Each Bullet part keeps plain pointers to those made before it, so Destroy has to free them in
// the opposite order.
void PhysicsWorld::Create() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    world_->SetGivesWay([this](const btCollisionObject& obstacle, int part, const btCollisionObject& body) {
        return GivesWay(obstacle, part, body);
    });
    // Sleeping and static objects keep their boxes; whatever moves them updates its box itself.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    empty_ = std::make_unique<btEmptyShape>();
    layers_.LoadSettings();
    // Starting from the present lets Render compare this clock directly with Time::time().
    simulatedTime_ = Time::time();
}

// Runs on a world reset and again from the destructor; the null world_ turns the second call into
// a no-op.
void PhysicsWorld::Destroy() {
    if (!world_) return;
    // Constraints refer to the bodies' Bullet objects, so they go first.
    for (Joint* j : joints_) j->Release();
    for (Collider* c : colliders_) {
        c->DropObject();
        // The component may outlive this world; with the flag cleared, a later RemoveCollider
        // returns at once instead of reaching for freed objects.
        c->registered_ = false;
        c->owner_ = nullptr;
    }
    for (Rigidbody* b : bodies_) b->Unregister();
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
    dirtyBodies_.clear();
    dirtyScenery_.clear();
    writeOrder_.clear();
    retired_.clear();
    tracker_.Clear();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
    empty_.reset();
}

void PhysicsWorld::OnWorldReset() { Destroy(); }

// Layer 3 gives 8. Layer 31 gives the sign bit and so a negative int, which is harmless because
// only single bits are tested.
int PhysicsWorld::GroupFor(int layer) const { return static_cast<int>(1u << layer); }

int PhysicsWorld::MaskFor(int layer) const { return static_cast<int>(layers_.MaskFor(layer)); }

// Keeps a replaced shape alive until the end of the next Flush, since a body's shape or an object
// may still point at it.
void PhysicsWorld::Retire(std::unique_ptr<btCollisionShape> shape) {
    if (shape) retired_.push_back(std::move(shape));
}

// ---- bodies, colliders and joints coming and going ---------------------------

Rigidbody* PhysicsWorld::OwnerFor(const Collider& collider) const {
    // The search starts at the collider's own object, and the nearest registered body wins. An
    // unregistered body is passed over: with one on the arm and a registered one on the torso
    // above it, a collider on the hand belongs to the torso.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->object().GetComponent<Rigidbody>();
        if (body && body->registered()) return body;
    }
    return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (Rigidbody* first = body.GetComponent<Rigidbody>(); first != &body && first->registered()) {
        Log::Line("[Rigidbody] " + body.gameObject().name + ": a second rigid body on one object is ignored");
        return;
    }
    // Bodies and colliders draw from one counter, so a serial alone tells any two sides of a
    // contact apart in the tracker.
    body.serial_ = ++lastSerial_;
    bodies_.push_back(&body);
    body.Register(*empty_);
    // Must follow Register, because OwnerFor accepts only registered bodies. Colliders below a
    // nearer body keep their owner and are left alone.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->registered_) continue;
        Rigidbody* owner = OwnerFor(*c);
        if (owner != c->owner_) Assign(*c, owner);
    }
    // Assign has already queued the body if it gained a collider; this covers a body that gained
    // none.
    BodyChanged(body);
}

// The order matters: joints let go while the body still exists, the colliders' objects are
// dropped, and only after Unregister are new owners sought, so that OwnerFor passes over this body
// and finds one further up or none.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.registered()) return;
    for (Joint* j : joints_) {
        if (j->Holds(body)) j->Release();
    }
    tracker_.ForgetSide(body.serial_);
    std::erase(bodies_, &body);
    std::erase(dirtyBodies_, &body);
    std::erase(writeOrder_, &body);
    const std::vector<Collider*> orphans = body.colliders_;
    for (Collider* c : orphans) c->DropObject();
    body.Unregister();
    for (Collider* c : orphans) {
        // Cleared first so that Assign does not treat the departing body as the old owner.
        c->owner_ = nullptr;
        Assign(*c, OwnerFor(*c));
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.serial_ = ++lastSerial_;
    collider.registered_ = true;
    collider.owner_ = nullptr;
    colliders_.push_back(&collider);
    Assign(collider, OwnerFor(collider));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.registered_) return;
    tracker_.ForgetCollider(collider);
    tracker_.ForgetSide(collider.serial_);
    if (Rigidbody* owner = collider.owner_) {
        std::erase(owner->colliders_, &collider);
        owner->explicitCom_ = false;
        BodyChanged(*owner);
    }
    collider.DropObject();
    // The owner's shape may refer to this one until the next Flush rebuilds it, so it is retired
    // rather than freed.
    Retire(std::move(collider.shape_));
    collider.owner_ = nullptr;
    collider.registered_ = false;
    std::erase(colliders_, &collider);
    std::erase(dirtyScenery_, &collider);
}

// Moves a collider to another body, or to the scenery when owner is null. Old and new bodies are
// only queued here; shapes and objects are made again in the next Flush.
void PhysicsWorld::Assign(Collider& collider, Rigidbody* owner) {
    if (Rigidbody* old = collider.owner_) {
        std::erase(old->colliders_, &collider);
        old->explicitCom_ = false;
        BodyChanged(*old);
    } else {
        // Scenery appears in the tracker under the collider's serial, but a solid collider on a
        // body appears under the body's, so what was noted under the old identity has to go.
        tracker_.ForgetSide(collider.serial_);
    }
    collider.DropObject();
    collider.shapeDirty_ = true;  // a mesh is convex on a body, a triangle mesh as scenery
    collider.owner_ = owner;
    if (owner) {
        owner->colliders_.push_back(&collider);
        owner->explicitCom_ = false;
        BodyChanged(*owner);
    } else {
        MarkScenery(collider);
    }
}

void PhysicsWorld::MarkScenery(Collider& collider) {
    if (std::find(dirtyScenery_.begin(), dirtyScenery_.end(), &collider) == dirtyScenery_.end()) {
        dirtyScenery_.push_back(&collider);
    }
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.registered_) return;
    collider.shapeDirty_ = true;
    if (Rigidbody* owner = collider.owner_) {
        // A new shape ends a centre of mass that was set explicitly; it has to be set again
        // afterwards.
        owner->explicitCom_ = false;
        BodyChanged(*owner);
    } else {
        MarkScenery(collider);
    }
}

// shapeDirty_ also marks the body as queued, so it enters dirtyBodies_ once however many colliders
// change before the next Flush.
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (!body.registered() || body.shapeDirty_) return;
    body.shapeDirty_ = true;
    dirtyBodies_.push_back(&body);
}

void PhysicsWorld::AddJoint(Joint& joint) { joints_.push_back(&joint); }

void PhysicsWorld::RemoveJoint(Joint& joint) {
    joint.Release();
    std::erase(joints_, &joint);
}

void PhysicsWorld::OnLayerChanged(Object& object) {
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (body && body->registered()) body->Refilter();
    for (Collider* c : object.GetComponents<Collider>()) c->Refilter();
}

void PhysicsWorld::RefreshFilters() {
    for (Rigidbody* b : bodies_) b->Refilter();
    for (Collider* c : colliders_) c->Refilter();
}

// ---- the step ------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Bodies first: a collider that left a body may rebuild its shape as scenery.
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        if (dirtyBodies_[i]->shapeDirty_) dirtyBodies_[i]->RebuildShape();
    }
    dirtyBodies_.clear();
    for (Collider* c : dirtyScenery_) {
        // The collider may have joined a body since it was queued; that body's rebuild then covers
        // it.
        if (!c->registered_ || c->owner_) continue;
        c->BuildShape();
        // A collider can end up without a shape, as after a refused mesh, and then gets no object.
        if (c->shape_) c->BuildObject(c->ShapePose());
        // Recorded so that SyncTransforms does not take the pose just built for a move.
        c->seenVersion_ = c->transform().version();
    }
    dirtyScenery_.clear();
    // Only now has everything that could point at the old shapes been rebuilt.
    retired_.clear();
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        body.PushSettings();
        const unsigned long version = body.transform().version();
        // WriteBack and Render record the version after their own writes, so a difference here
        // means the transform was moved from outside physics.
        if (version != body.writtenVersion_) {
            if (FinitePose(body.transform())) {
                body.PlaceAtTransform(!body.isKinematic);
            } else {
                Log::Line("[Rigidbody] " + body.gameObject().name + ": position refused, it is not finite");
                // The bad pose never reaches Bullet; the transform is put back to where the
                // simulation has the body.
                const btTransform frame = body.ObjectFrame();
                body.WriteTransform(ToGlm(frame.getOrigin()), ToGlm(frame.getRotation()));
            }
            body.writtenVersion_ = body.transform().version();
            PlaceTriggers(body);
        }
        // A collider below the body moved against it, or went to another parent.
        for (size_t k = 0; k < body.colliders_.size(); ++k) {
            Collider& c = *body.colliders_[k];
            if (&c.gameObject() == &body.gameObject()) continue;
            // A move of the body raises both versions alike, so the difference changes only when
            // something between the two moves. With the body at 10 and the collider at 14 it is 4;
            // the body moves, 11 and 15, still 4; the collider itself moves, 16, and 5 shows it.
            const unsigned long between = c.transform().version() - version;
            if (between == c.seenVersion_) continue;
            c.seenVersion_ = between;
            Rigidbody* owner = OwnerFor(c);
            if (owner == &body) {
                BodyChanged(body);
                continue;
            }
            Assign(c, owner);
            // Assign took this collider out of the list, so the next one now sits at k. At k = 0
            // the unsigned value wraps and the loop's increment brings it back to 0.
            --k;
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.owner_) continue;
        const unsigned long version = c.transform().version();
        if (version == c.seenVersion_) continue;
        // Recorded before the checks below, so a pose that is not finite is logged once per move
        // and not at every step.
        c.seenVersion_ = version;
        // The version also changes when the collider is put under a new parent, which may have
        // brought it below a body.
        if (Rigidbody* owner = OwnerFor(c)) {
            Assign(c, owner);
            continue;
        }
        if (!c.object_) continue;
        if (!FinitePose(c.transform())) {
            Log::Line("[Collider] " + c.gameObject().name + ": position refused, it is not finite");
            continue;
        }
        // Scale is built into the shape, so a new scale needs a rebuild, while a mere move only
        // shifts the object. Magnitudes are compared: going from 2 to -2 rebuilds nothing.
        if (glm::abs(c.transform().lossyScale()) != c.builtScale_) {
            MarkScenery(c);
            continue;
        }
        c.object_->setWorldTransform(c.ShapePose());
        // Bullet is told not to refresh the boxes of resting and static objects, so without this
        // the broadphase would go on finding the collider at its old place.
        world_->updateSingleAabb(c.object_.get());
    }
}

// Colliders of a body that have a Bullet object of their own do not follow the body by themselves.
// For them ShapePose is relative to the body's frame, whereas for scenery it is used as the world
// pose.
void PhysicsWorld::PlaceTriggers(Rigidbody& body) {
    const btTransform frame = body.ObjectFrame();
    for (Collider* c : body.colliders_) {
        if (!c->object_) continue;
        c->object_->setWorldTransform(frame * c->ShapePose());
        world_->updateSingleAabb(c->object_.get());
    }
}

// Transforms come first because they can queue shapes for Flush, and joints come after Flush so
// that they meet up-to-date bodies. Deliver and BreakJoints run last, when transforms already show
// the new poses.
void PhysicsWorld::PhysicsStep(float seconds) {
    SyncTransforms();
    Flush();
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Sync(seconds);
    // Taken before Bullet runs, because collisions in the step change the velocity.
    for (Rigidbody* b : bodies_) b->preStepVelocity_ = b->velocity();
    // With no substeps allowed, Bullet advances by exactly the given time in one step and keeps no
    // remainder of its own.
    world_->stepSimulation(seconds, 0, seconds);
    simulatedTime_ += seconds;
    WriteBack();
    CollectContacts();
    tracker_.Deliver();
    BreakJoints();
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_) {
        if (!b->isKinematic && b->inWorld_) writeOrder_.push_back(b);
    }
    // Writing a parent carries its children along, so parents must come first and each child then
    // gets its own simulated pose. The depth is worked out once per body, and the stable sort
    // keeps bodies of equal depth in the order they were added.
    std::vector<std::pair<int, Rigidbody*>> ranked;
    ranked.reserve(writeOrder_.size());
    for (Rigidbody* b : writeOrder_) ranked.emplace_back(Depth(b->transform()), b);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (size_t i = 0; i < ranked.size(); ++i) writeOrder_[i] = ranked[i].second;

    for (Rigidbody* b : writeOrder_) {
        // Done for resting bodies too: previous then equals current, and Render's blend holds them
        // still.
        b->previousPosition_ = b->currentPosition_;
        b->previousRotation_ = b->currentRotation_;
        // A resting body is written only when a parent's move carried it off its pose.
        if (!b->body_->isActive() && b->transform().version() == b->writtenVersion_) continue;
        const btTransform frame = b->ObjectFrame();
        b->currentPosition_ = ToGlm(frame.getOrigin());
        b->currentRotation_ = ToGlm(frame.getRotation());
        b->WriteTransform(b->currentPosition_, b->currentRotation_);
    }
    for (Rigidbody* b : writeOrder_) {
        // Marks the new poses as physics' own, so the next SyncTransforms does not push them back
        // as moves.
        b->writtenVersion_ = b->transform().version();
        PlaceTriggers(*b);
    }
}

void PhysicsWorld::Render() {
    // The share of a fixed step that has passed since the last simulated time. With a step of
    // 0.02, a simulated time of 1.00 and a clock at 1.005, alpha is 0.25: a quarter of the way
    // from the previous pose to the current one. Drawn poses thus trail the simulation by up to a
    // step.
    const float alpha =
        std::clamp(static_cast<float>((Time::time() - simulatedTime_) / Time::kFixedStep), 0.0f, 1.0f);
    clean_.assign(writeOrder_.size(), 0);
    for (size_t i = 0; i < writeOrder_.size(); ++i) {
        // Noted for all bodies before any is written, because writing a parent also raises its
        // children's versions and would make them look moved by game code.
        clean_[i] = writeOrder_[i]->transform().version() == writeOrder_[i]->writtenVersion_;
    }
    for (size_t i = 0; i < writeOrder_.size(); ++i) {
        Rigidbody& b = *writeOrder_[i];
        // A body made kinematic since the step follows its transform, not the blend.
        if (!b.interpolate || b.isKinematic || !clean_[i]) continue;
        b.WriteTransform(glm::mix(b.previousPosition_, b.currentPosition_, alpha),
                         glm::slerp(b.previousRotation_, b.currentRotation_, alpha));
    }
    // What moved only with an interpolated parent is not a move of game code.
    for (size_t i = 0; i < writeOrder_.size(); ++i) {
        // A body that game code moved keeps its old recorded version, so the next SyncTransforms
        // still sees the move.
        if (clean_[i]) writeOrder_[i]->writtenVersion_ = writeOrder_[i]->transform().version();
    }
}

// A collider's own object names it directly; a body's object needs the child index to find which
// of its colliders was hit. The result can be null, and callers check for it. Stand objects must
// not be passed in.
Collider* PhysicsWorld::ColliderAt(const btCollisionObject& o, int childIndex) {
    if (o.getUserIndex() == kColliderObject) return static_cast<Collider*>(o.getUserPointer());
    return static_cast<const Rigidbody*>(o.getUserPointer())->ColliderOfChild(childIndex);
}

// All solid colliders of a body count as one side, the body. Scenery and triggers each stand for
// themselves.
ContactTracker::Side PhysicsWorld::SideOf(const btCollisionObject& o) {
    if (o.getUserIndex() == kBodyObject) {
        auto* body = static_cast<Rigidbody*>(o.getUserPointer());
        return {body, nullptr, body->serial_};
    }
    auto* c = static_cast<Collider*>(o.getUserPointer());
    return {nullptr, c, c->serial_};
}

void PhysicsWorld::CollectContacts() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int count = m.getNumContacts();
        if (count == 0) continue;
        const btCollisionObject& o0 = *m.getBody0();
        const btCollisionObject& o1 = *m.getBody1();
        if (o0.getUserIndex() == kStandObject || o1.getUserIndex() == kStandObject) continue;
        const bool trigger = !o0.hasContactResponse() || !o1.hasContactResponse();
        manifoldPoints_.clear();
        bool apart = false;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            // A point at exactly 0 touches. With points at -0.01 and 0.02 the pair is in contact
            // through the first alone; with only the second it is merely near.
            if (point.getDistance() > kTouching) {
                apart = true;
                continue;
            }
            ContactPoint seen;
            if (!Seen(o0, o1, point, seen)) continue;
            if (trigger) {
                // Runs for each touching point, so the same pair can be added several times in one
                // step.
                tracker_.AddTriggerOverlap(*seen.thisCollider, *seen.otherCollider);
                continue;
            }
            manifoldPoints_.push_back(seen);
        }
        if (!manifoldPoints_.empty()) {
            tracker_.AddContacts(SideOf(o0), SideOf(o1), manifoldPoints_.data(), manifoldPoints_.size());
        } else if (apart && !trigger) {
            tracker_.AddNear(SideOf(o0), SideOf(o1));
        }
    }
    // What gave way was touched all the same.
    for (const SweptDynamicsWorld::Blow& blow : world_->blows()) {
        ContactPoint seen;
        if (Seen(*blow.body, *blow.obstacle, blow.point, seen)) {
            tracker_.AddContacts(SideOf(*blow.body), SideOf(*blow.obstacle), &seen, 1, true);
        }
    }
}

bool PhysicsWorld::Seen(const btCollisionObject& o0, const btCollisionObject& o1, const btManifoldPoint& point,
                        ContactPoint& seen) {
    seen.thisCollider = ColliderAt(o0, point.m_index0);
    seen.otherCollider = ColliderAt(o1, point.m_index1);
    // Midway between the two surfaces: points at heights 0 and -0.02 give -0.01. The separation is
    // negative when they overlap, and the normal points from the second object towards the first.
    seen.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    seen.normal = ToGlm(point.m_normalWorldOnB);
    seen.separation = point.getDistance();
    return seen.thisCollider && seen.otherCollider;
}

bool PhysicsWorld::GivesWay(const btCollisionObject& obstacle, int part, const btCollisionObject& body) const {
    // Stands are turned away before ColliderAt, which would read their user pointer as a body.
    if (body.getUserIndex() != kBodyObject || obstacle.getUserIndex() == kStandObject) return false;
    const Collider* collider = ColliderAt(obstacle, part);
    // Zero or less means the collider never gives way, and written this way the test turns NaN
    // down too.
    if (!collider || !(collider->givesWayAt > 0.0f)) return false;
    glm::vec3 velocity;
    if (!tracker_.ComingThroughVelocity(SideOf(obstacle), SideOf(body), velocity)) return false;
    // Reaching the threshold is enough: with givesWayAt at 5, a velocity of (3, 0, 4) has length 5
    // and gets through.
    return glm::length(velocity) >= collider->givesWayAt;
}

void PhysicsWorld::BreakJoints() {
    // Collected first, because the callbacks below run game code that may add or remove joints and
    // so change joints_.
    std::vector<Joint*> broken;
    for (Joint* j : joints_) {
        if (j->Broke()) broken.push_back(j);
    }
    for (Joint* j : broken) {
        // Every broken joint is released before the first callback, so no OnJointBreak finds
        // another of them still holding.
        j->broken_ = true;
        j->Release();
    }
    for (Joint* j : broken) {
        Object& object = j->gameObject();
        // Index and size are read afresh each round because a callback may add components and move
        // the list's storage.
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            if (c->isActiveAndEnabled()) c->OnJointBreak(j->breakForce);
        }
        Object::Destroy(j);
    }
}

}  // namespace engine
