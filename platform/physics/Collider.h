#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

class ComponentType;
class Rigidbody;

// A shape that collides. It belongs to the nearest rigid body up its parents,
// or stands alone as static scenery when there is none. A trigger collides
// with nothing and reports what enters and leaves it. A collider that is
// disabled or destroyed ends its contacts and triggers without exit callbacks.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Scene defaults; sizes are read when the shape is built (the physics step
    // after the collider is enabled); change them later with the setters.
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space
    // m/s; 0: never. A body that first touches it at this relative speed or
    // faster goes on through it unhindered (a pane it breaks) for as long as
    // it comes on that fast, and the touch is reported as a contact like any other.
    float givesWayAt = 0.0f;

    // The body this collider moves with; nullptr for static scenery.
    Rigidbody* attachedRigidbody() const { return owner_; }
    // The object is marked static in the scene.
    bool isStatic() const;

    void SetTrigger(bool trigger);
    void SetCenter(const glm::vec3& offset);

    // Fields every collider registers for scene files.
    static void DescribeFields(ComponentType& type);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Bullet's shape for the object's world scale, or nullptr when there is
    // nothing to collide with. onBody: it moves with a rigid body.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, bool onBody) const = 0;
    // Volume in m³ at that scale, and its centroid in the shape's frame, for the centre of mass.
    virtual float Volume(const glm::vec3& scale, glm::vec3& centroid) const = 0;
    // The shape must be made again (a size or the mesh changed).
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class Physics;
    friend class PhysicsWorld;
    friend class Rigidbody;

    // The shape's pose: in the world for scenery, relative to the owner's object otherwise.
    btTransform ShapePose() const;
    void BuildShape();
    // The trigger's or scenery's own collision object, placed at pose.
    void BuildObject(const btTransform& pose);
    void DropObject();
    // Layer or layer matrix changed: enter the world again with new filters.
    void Refilter();

    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // scenery and triggers have their own
    glm::vec3 builtScale_{0.0f};
    unsigned long seenVersion_ = 0;  // scenery: transform version; on a body: versions between it and the body
    unsigned int serial_ = 0;
    bool registered_ = false;
    bool shapeDirty_ = true;
};

}  // namespace engine
