/*
 * Keeps one collider's Bullet shape and collision object in step with its scene object. Enabling
 * and disabling only register it with the physics world, and the setters change a field and then
 * report through ShapeChanged. BuildShape has to run before BuildObject, which hands the finished
 * shape to a new collision object. Whether owner_ is set decides both the frame of the pose and
 * whether that object is kinematic or static.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentType.h"

namespace engine {

using bullet::ToBt;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::DescribeFields(ComponentType& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

bool Collider::isStatic() const { return gameObject().isStatic; }

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& offset) {
    // A NaN or infinite offset would spread through ShapePose into Bullet's transforms, so the old
    // centre stays.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) {
        Log::Line("[Collider] " + gameObject().name + ": centre refused, it is not finite");
        return;
    }
    center = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->ColliderChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->RemoveCollider(*this);
}

btTransform Collider::ShapePose() const {
    const Transform& t = transform();
    const btTransform world(ToBt(t.rotation()), ToBt(t.TransformPoint(center)));
    if (!owner_) return world;
    const Transform& body = owner_->transform();
    // The inverse turns the world pose into the body's frame: a body at x = 10 and a collider at x
    // = 12, both unrotated, give an offset of 2.
    return ToBt(body.position(), body.rotation()).inverse() * world;
}

void Collider::BuildShape() {
    // A mirrored object has negative scale components; -2 builds the same size as 2.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    if (shape_ && !shapeDirty_ && scale == builtScale_) return;
    // Handed over rather than freed here, as object_ may still hold a raw pointer to the old
    // shape.
    PhysicsWorld::Get().Retire(std::move(shape_));
    shape_ = MakeShape(scale, owner_ != nullptr);
    builtScale_ = scale;
    shapeDirty_ = false;
}

void Collider::BuildObject(const btTransform& pose) {
    DropObject();
    PhysicsWorld& physics = PhysicsWorld::Get();
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(PhysicsWorld::kColliderObject);
    int flags = owner_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->setWorldTransform(pose);
    // Scenery sleeps so that Bullet leaves its box alone; a trigger on a body follows the body.
    object_->forceActivationState(owner_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const int layer = gameObject().layer();
    // Added last, since Bullet works out the object's bounding box from its shape and pose on
    // entry.
    physics.bullet().addCollisionObject(object_.get(), physics.GroupFor(layer), physics.MaskFor(layer));
}

void Collider::DropObject() {
    if (!object_) return;
    // Bullet's world keeps a raw pointer, so the object must leave it before being freed.
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->bullet().removeCollisionObject(object_.get());
    object_.reset();
}

void Collider::Refilter() {
    if (!object_) return;
    // A copy: building the object anew frees the one whose pose this is.
    const btTransform pose = object_->getWorldTransform();
    BuildObject(pose);
}

}  // namespace engine
