/*
 * Hooks into a Bullet step twice, so that fast bodies stop at the first surface on their way and
 * chosen obstacles let a body through. Before the solver runs, contacts whose obstacle gives way
 * are taken out and kept as blows. After it, the integration predicts where each listed body would
 * go, sweeps the fast ones against static objects and then against one another, and moves each by
 * the smallest fraction found. Both halves add to the same list of blows, which is emptied at the
 * start of the solver call, so it describes one step only.
 */
#include "platform/physics/SweptDynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

namespace {

// How far (m) a swept shape goes into what it hit: enough for the next step's
// contacts to report the hit, little enough that pushing it out adds no bounce.
constexpr btScalar kDepth = 0.01f;

// The first surface a shape's move reaches. A surface the shape touches at
// the start of its move, or goes into no deeper than the contacts can take
// (sliding along it, leaving it), is the contacts' business.
struct FirstHit : btCollisionWorld::ClosestConvexResultCallback {
    FirstHit(const btCollisionObject& self, const btVector3& from, const btVector3& to, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from), allowed_(allowedPenetration) {
        // Takes over the body's own filter, so the sweep meets only what its layer collides with.
        // The body must already be in the world, since its broadphase handle is read here.
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning 1 without calling the base class leaves the closest hit as it was, so the
        // sweep goes on to later surfaces. The dot product is in metres, as motion_ is the whole
        // move and not a direction: with 0.04 allowed, a slide that sinks 0.03 into a floor is
        // ignored, while a 0.5 head-on move counts.
        if (result.m_hitFraction <= 0 || normal.dot(motion_) >= -allowed_) return 1;
        if (GivesWay(result, normal)) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // The hit is on something that lets the shape through.
    virtual bool GivesWay(const btCollisionWorld::LocalConvexResult&, const btVector3&) { return false; }

    const btCollisionObject& self_;
    btVector3 motion_;
    btScalar allowed_;
};

// Static objects only (Bullet counts a kinematic body, massless, among them):
// what gives way to the shape is passed, noted with the fraction of the move
// at which the shape reached it.
struct FirstStaticHit : FirstHit {
    struct Passed {
        btScalar fraction;
        SweptDynamicsWorld::Blow blow;
    };

    // The callback and the list are held by reference. One list serves the sweeps of all parts of
    // a body, so it must outlive each of them.
    FirstStaticHit(const btCollisionObject& self, int part, const btVector3& from, const btVector3& to,
                   btScalar allowedPenetration, const SweptDynamicsWorld::GivesWay& givesWay,
                   std::vector<Passed>& passed)
        : FirstHit(self, from, to, allowedPenetration), part_(part), givesWay_(givesWay), passed_(passed) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &self_ || !other->isStaticObject() || !other->hasContactResponse()) return false;
        return FirstHit::needsCollision(proxy);
    }

    bool GivesWay(const btCollisionWorld::LocalConvexResult& result, const btVector3& normal) override {
        const btCollisionObject& obstacle = *result.m_hitCollisionObject;
        // The sweep does not tell which child of the obstacle it met, so -1 is passed for the part
        // and stored in the point as well.
        if (!givesWay_ || !givesWay_(obstacle, -1, self_)) return false;
        btManifoldPoint point(result.m_hitPointLocal, result.m_hitPointLocal, normal, 0);
        point.m_positionWorldOnA = point.m_positionWorldOnB = result.m_hitPointLocal;
        point.m_index0 = part_;
        point.m_index1 = -1;
        passed_.push_back({result.m_hitFraction, {&self_, &obstacle, point}});
        return true;
    }

    int part_;
    const SweptDynamicsWorld::GivesWay& givesWay_;
    std::vector<Passed>& passed_;
};

// Calls visit(convex part, its pose in the body, its index) for each convex part of a body's shape.
template <typename Visit>
void ForEachConvexPart(const btCollisionShape& shape, Visit&& visit) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int k = 0; k < compound.getNumChildShapes(); ++k) {
            const btCollisionShape& part = *compound.getChildShape(k);
            // Parts that are not convex are skipped, because Bullet can sweep only convex shapes.
            // The index stays that of the compound's child, so skipped parts leave gaps.
            if (part.isConvex()) visit(static_cast<const btConvexShape&>(part), compound.getChildTransform(k), k);
        }
    } else if (shape.isConvex()) {
        visit(static_cast<const btConvexShape&>(shape), btTransform::getIdentity(), 0);
    }
}

// The fraction of a move from start to end at which to stop a shape that hit:
// just into the surface, so that the next step's contacts report the hit at the speed it came with.
btScalar StopFraction(const FirstHit& hit, const btTransform& start, const btTransform& end) {
    // Metres the whole move goes into the surface, measured along its normal. It exceeds the
    // allowed penetration, or the hit would have been ignored, so with an allowance of 0 or more
    // the division is sound. A 0.5 m head-on move that hits at 0.4 stops at 0.4 + 0.01 / 0.5 =
    // 0.42. The result can pass 1 for a hit near the end; callers cap it.
    const btScalar approach = -hit.m_hitNormalWorld.dot(end.getOrigin() - start.getOrigin());
    return hit.m_closestHitFraction + kDepth / approach;
}

}  // namespace

void SweptDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    blows_.clear();
    // Has to come before the base call: the solver turns the remaining contact points into
    // constraints, and a point still there would push the body back.
    LetThroughWhatGivesWay(info.m_timeStep);
    btDiscreteDynamicsWorld::solveConstraints(info);
}

void SweptDynamicsWorld::LetThroughWhatGivesWay(btScalar timeStep) {
    if (!givesWay_) return;
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        // Either side of the manifold may be the one that moves, so both readings are tried. Two
        // dynamic bodies can each be the other's obstacle.
        for (const bool bodyFirst : {true, false}) {
            const btCollisionObject& body = *(bodyFirst ? manifold.getBody0() : manifold.getBody1());
            const btCollisionObject& obstacle = *(bodyFirst ? manifold.getBody1() : manifold.getBody0());
            const btRigidBody* moving = btRigidBody::upcast(&body);
            if (!moving || moving->isStaticOrKinematicObject() || !obstacle.hasContactResponse()) continue;
            // The nearest point, and whether the body reaches it in this step.
            int nearest = 0;
            for (int p = 1; p < manifold.getNumContacts(); ++p) {
                const btScalar distance = manifold.getContactPoint(p).getDistance();
                if (distance < manifold.getContactPoint(nearest).getDistance()) nearest = p;
            }
            const btManifoldPoint& first = manifold.getContactPoint(nearest);
            const btVector3 normal = bodyFirst ? first.m_normalWorldOnB : -first.m_normalWorldOnB;  // towards the body
            const btRigidBody* other = btRigidBody::upcast(&obstacle);
            const btVector3 relative =
                moving->getLinearVelocity() - (other ? other->getLinearVelocity() : btVector3(0, 0, 0));
            // Bullet also reports points that do not touch yet. With a gap of 0.03 m and a step of
            // 0.02 s, closing at 2 m/s covers 0.04 m and counts as reached; at 1 m/s it covers
            // 0.02 m and the contact stays. Touching or overlapping points pass whatever the
            // velocity.
            if (first.getDistance() > 0 && -relative.dot(normal) * timeStep < first.getDistance()) continue;
            if (!givesWay_(obstacle, bodyFirst ? first.m_index1 : first.m_index0, body)) continue;
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                const btManifoldPoint& seen = manifold.getContactPoint(p);
                if (p != nearest && seen.getDistance() > 0) continue;
                btManifoldPoint point = seen;
                // A blow has the body as side A and the obstacle as side B, so for the reverse
                // order positions, part indices and normal are swapped on a copy.
                if (!bodyFirst) {
                    point.m_positionWorldOnA = seen.m_positionWorldOnB;
                    point.m_positionWorldOnB = seen.m_positionWorldOnA;
                    point.m_normalWorldOnB = -seen.m_normalWorldOnB;
                    point.m_index0 = seen.m_index1;
                    point.m_index1 = seen.m_index0;
                }
                blows_.push_back({&body, &obstacle, point});
            }
            // Only after the points are copied, as this discards them. The manifold is then empty,
            // so the other reading has nothing left to look at.
            manifold.clearManifold();
            break;
        }
    }
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    moves_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        const bool moves = body.isActive() && !body.isStaticOrKinematicObject();
        const btScalar threshold = body.getCcdMotionThreshold();
        // A continuous body that is asleep or held stays in the list with its present pose as the
        // predicted one, so that others can still run into it.
        if (!moves && threshold <= 0) continue;
        Move move{&body, body.getWorldTransform(), 1, {}, {}, moves};
        if (moves) body.predictIntegratedTransform(timeStep, move.predicted);
        const btScalar motion2 = (move.predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        if (moves && threshold > 0 && motion2 > threshold * threshold) {
            move.fraction = FreeFraction(body, move.predicted);
        }
        moves_.push_back(move);
    }
    // Needs every predicted pose, and must finish before any body is moved, because the sweeps
    // start from the current world transforms.
    MeetOtherBodies();
    for (Move& move : moves_) {
        if (!move.moves) continue;
        // Predicting again over the shorter time cuts the turn along with the travel: 0.42 of a
        // 0.02 s step is 0.0084 s. The velocity is untouched, so the next step's contacts see the
        // full impact speed.
        if (move.fraction < 1) move.body->predictIntegratedTransform(timeStep * move.fraction, move.predicted);
        move.body->proceedToTransform(move.predicted);
    }
}

btScalar SweptDynamicsWorld::FreeFraction(btRigidBody& body, const btTransform& predicted) {
    const btTransform& from = body.getWorldTransform();
    const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
    std::vector<FirstStaticHit::Passed> passed;
    btScalar fraction = 1;
    ForEachConvexPart(*body.getCollisionShape(), [&](const btConvexShape& part, const btTransform& local, int index) {
        const btTransform start = from * local, end = predicted * local;
        FirstStaticHit hit(body, index, start.getOrigin(), end.getOrigin(), allowed, givesWay_, passed);
        convexSweepTest(&part, start, end, hit);
        // The part that is stopped earliest decides for the whole body.
        if (hit.hasHit()) fraction = btMin(fraction, StopFraction(hit, start, end));
    });
    // What gave way behind the stop was never reached.
    for (const FirstStaticHit::Passed& p : passed) {
        // Decided only once all parts are swept, since a later part may stop the body sooner. With
        // a stop at 0.42, an obstacle passed at 0.3 is reported and one at 0.6 is dropped.
        if (p.fraction < fraction) blows_.push_back(p.blow);
    }
    return fraction;
}

void SweptDynamicsWorld::MeetOtherBodies() {
    btOverlapFilterCallback* filter = getPairCache()->getOverlapFilterCallback();
    // The pair sweep goes straight to one object and asks no filter, so the layers are checked
    // here, by the world's own filter callback if there is one.
    auto collide = [filter](btBroadphaseProxy* a, btBroadphaseProxy* b) {
        if (!a || !b) return false;
        if (filter) return filter->needBroadphaseCollision(a, b);
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
    };
    for (Move& move : moves_) {
        if (move.body->getCcdMotionThreshold() <= 0) continue;
        btVector3 min, max;
        const btCollisionShape& shape = *move.body->getCollisionShape();
        // The box spans the start and end of the predicted move, for a cheap test before the
        // sweep. Bodies without a threshold get none, as the pair loop skips them too.
        shape.getAabb(move.body->getWorldTransform(), move.boxMin, move.boxMax);
        shape.getAabb(move.predicted, min, max);
        move.boxMin.setMin(min);
        move.boxMax.setMax(max);
    }
    for (size_t i = 0; i < moves_.size(); ++i) {
        Move& a = moves_[i];
        const btScalar thresholdA = a.body->getCcdMotionThreshold();
        if (thresholdA <= 0 || !a.body->hasContactResponse()) continue;
        for (size_t j = i + 1; j < moves_.size(); ++j) {
            Move& b = moves_[j];
            // Both bodies must be continuous, and the smaller threshold applies to their relative
            // move. With thresholds 0.2 and 0.3, moves of 0.5 and 0.4 the same way differ by 0.1
            // and are skipped; head-on they add up to 0.9 and are swept.
            const btScalar threshold = btMin(thresholdA, b.body->getCcdMotionThreshold());
            if (threshold <= 0 || (!a.moves && !b.moves) || !b.body->hasContactResponse()) continue;
            const btVector3 relative = (a.predicted.getOrigin() - a.body->getWorldTransform().getOrigin()) -
                                       (b.predicted.getOrigin() - b.body->getWorldTransform().getOrigin());
            if (relative.length2() <= threshold * threshold) continue;
            if (!TestAabbAgainstAabb2(a.boxMin, a.boxMax, b.boxMin, b.boxMax)) continue;
            if (!collide(a.body->getBroadphaseHandle(), b.body->getBroadphaseHandle())) continue;
            // Worked out from the full predicted moves, not from fractions already cut, so the
            // order of the pairs does not change the outcome.
            const btScalar fraction = MeetingFraction(a, b);
            if (a.moves) a.fraction = btMin(a.fraction, fraction);
            if (b.moves) b.fraction = btMin(b.fraction, fraction);
        }
    }
}

btScalar SweptDynamicsWorld::MeetingFraction(const Move& a, const Move& b) {
    // b stands where it is and a moves by the difference of their moves.
    const btTransform& fromA = a.body->getWorldTransform();
    const btTransform& fromB = b.body->getWorldTransform();
    btTransform toA = a.predicted;
    // If a moves 0.5 m and b 0.4 m towards it, a is swept 0.9 m against a standing b. Both cover
    // the same share of their moves at the same moment, so the one fraction holds for either body.
    // The turn of b during the step is not taken in.
    toA.setOrigin(a.predicted.getOrigin() - (b.predicted.getOrigin() - fromB.getOrigin()));
    const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
    btScalar fraction = 1;
    ForEachConvexPart(*a.body->getCollisionShape(), [&](const btConvexShape& part, const btTransform& local, int) {
        const btTransform start = fromA * local, end = toA * local;
        FirstHit hit(*a.body, start.getOrigin(), end.getOrigin(), allowed);
        objectQuerySingle(&part, start, end, b.body, b.body->getCollisionShape(), fromB, hit, allowed);
        if (hit.hasHit()) fraction = btMin(fraction, StopFraction(hit, start, end));
    });
    return fraction;
}

}  // namespace engine
