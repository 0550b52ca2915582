#pragma once

#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's discrete world with two changes to a step.
//
// How bodies move at its end: a dynamic body with a motion threshold
// (btCollisionObject's ccd motion threshold, set by Rigidbody::continuous)
// that would move further than it in one step sweeps its own convex shapes
// along the move against the static scenery (kinematic bodies included) and
// against the other bodies with a threshold, and stops where they first touch, keeping its velocity;
// two such bodies that meet both stop where they meet. The next step's
// contacts then meet the surface it hit, not a point deep behind it: a car at
// 200 km/h travels 1.1 m a step, deeper than the shortest way out of a wall
// is under it, and two cars closing at 120 m/s would be 2.4 m into each
// other, where the shortest way out is over the top. A shape that already
// touches at the start of its move is left to the contacts.
//
// What gives way: an obstacle that gives way to a body coming at it (a pane
// the body breaks; the GivesWay callback says when) is neither a stop for its
// sweep nor a contact for the solver; the body moves on unhindered and the
// touch is kept as a blow of the step, for the contacts to report.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Whether obstacle (part: the child shape's index within it) gives way to
    // body coming at it in this step. Asked during the step.
    using GivesWay = std::function<bool(const btCollisionObject& obstacle, int part, const btCollisionObject& body)>;
    // Where a body touched something that gave way to it, as a manifold of
    // (body, obstacle) would hold the point.
    struct Blow {
        const btCollisionObject* body;
        const btCollisionObject* obstacle;
        btManifoldPoint point;
    };

    void SetGivesWay(GivesWay givesWay) { givesWay_ = std::move(givesWay); }
    // The blows of the last step, in the order they came.
    const std::vector<Blow>& blows() const { return blows_; }

protected:
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar timeStep) override;
    // None: Bullet's own would sweep a sphere at the centre of every body with
    // a motion threshold and hold it back at the centre's distance from a wall.
    void createPredictiveContacts(btScalar) override {}

private:
    // One body's move in this step.
    struct Move {
        btRigidBody* body;
        btTransform predicted;
        btScalar fraction;  // of the step it moves for
        btVector3 boxMin, boxMax;  // round the whole move
        bool moves;  // active and dynamic; the others stand where they are
    };

    // Empties the manifolds of bodies that come at what gives way to them, keeping their points as blows.
    void LetThroughWhatGivesWay(btScalar timeStep);
    // The fraction (0..1] of the move from the body's pose to predicted that
    // its shapes can travel past the static scenery, noting the blows on what gave way before it.
    btScalar FreeFraction(btRigidBody& body, const btTransform& predicted);
    // Holds back two bodies with a threshold whose shapes would meet during their moves.
    void MeetOtherBodies();
    // The fraction of the step at which a's shapes first touch b's, both moving; 1 when they do not.
    btScalar MeetingFraction(const Move& a, const Move& b);

    GivesWay givesWay_;
    std::vector<Blow> blows_;
    std::vector<Move> moves_;
};

}  // namespace engine
