#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's discrete world with one change to how bodies move at the end of a
// step: a dynamic body with a motion threshold (btCollisionObject's ccd motion
// threshold, set by Rigidbody::continuous) that would move further than it in
// one step sweeps its own convex shapes along the move against the static
// scenery and stops where they first touch, keeping its velocity. The next
// step's contacts then meet the surface it hit, not a point deep behind it:
// a car at 200 km/h travels 1.1 m a step, deeper than the shortest way out of
// a wall is under it. A shape that already touches at the start of its move
// is left to the contacts.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
    // None: Bullet's own would sweep a sphere at the centre of every body with
    // a motion threshold and hold it back at the centre's distance from a wall.
    void createPredictiveContacts(btScalar) override {}

private:
    // The fraction (0..1] of the move from the body's pose to predicted that its shapes can travel freely.
    btScalar FreeFraction(btRigidBody& body, const btTransform& predicted);
};

}  // namespace engine
