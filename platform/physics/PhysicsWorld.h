#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
struct btOverlapFilterCallback;
class btRigidBody;

namespace engine {

class Collider;
class Joint;
class Object;
class Rigidbody;
class SweptDynamicsWorld;

// The Bullet world behind the physics components (gravity 9.81 m/s² down y),
// added to the engine's World on first use. Each physics step it brings in
// what game code moved or changed, runs exactly one Bullet step of 0.02 s,
// writes the dynamic bodies back into their transforms, then delivers the
// contact and trigger callbacks and the joint breaks.
class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Get();
    // The physics world if one exists; nullptr otherwise (for teardown).
    static PhysicsWorld* Existing();

    PhysicsWorld();
    ~PhysicsWorld() override;
    SystemOrder order() const override { return SystemOrder::Physics; }

    void PhysicsStep(float seconds) override;
    void Render() override;
    void OnLayerChanged(Object& object) override;
    void OnWorldReset() override;

    // Builds the shapes of colliders and bodies changed since the last step;
    // queries call it. Moved transforms are taken in at the next step.
    void Flush();

    LayerMatrix& layers() { return layers_; }
    // Re-reads every filter after the layer matrix changed.
    void RefreshFilters();
    btDiscreteDynamicsWorld& bullet();

    // Used by the components as they come and go.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void BodyChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // The kinds of Bullet object, kept in their user index.
    enum ObjectKind { kBodyObject = 1, kColliderObject = 2, kStandObject = 3 };
    // Collision filter group and mask of an object on that layer.
    int GroupFor(int layer) const;
    int MaskFor(int layer) const;
    // Shared empty shape for bodies without colliders and joint stands.
    btCollisionShape& emptyShape() { return *empty_; }
    // The collider a Bullet object stands for; childIndex picks one of a body's.
    static Collider* ColliderAt(const btCollisionObject& object, int childIndex);
    // Keeps a replaced shape alive until the bodies that may still point at it are rebuilt.
    void Retire(std::unique_ptr<btCollisionShape> shape);

private:
    void Create();
    void Destroy();
    Rigidbody* OwnerFor(const Collider& collider) const;
    void Assign(Collider& collider, Rigidbody* owner);
    void MarkScenery(Collider& collider);
    void SyncTransforms();
    void PlaceTriggers(Rigidbody& body);
    static ContactTracker::Side SideOf(const btCollisionObject& object);
    void WriteBack();
    void CollectContacts();
    // Whether obstacle's collider gives way to body coming at it in this step.
    bool GivesWay(const btCollisionObject& obstacle, int part, const btCollisionObject& body) const;
    // A manifold point of (o0, o1) as the contacts report it; false when it has no colliders.
    static bool Seen(const btCollisionObject& o0, const btCollisionObject& o1, const btManifoldPoint& point,
                     ContactPoint& seen);
    void BreakJoints();

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<SweptDynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> empty_;
    LayerMatrix layers_;
    ContactTracker tracker_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> dirtyScenery_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::vector<Rigidbody*> writeOrder_;  // dynamic bodies, parents before children
    std::vector<char> clean_;
    std::vector<ContactPoint> manifoldPoints_;
    double simulatedTime_ = 0.0;  // game seconds that the steps so far have covered
    unsigned int lastSerial_ = 0;
};

}  // namespace engine
