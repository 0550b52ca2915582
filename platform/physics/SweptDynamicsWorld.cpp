#include "platform/physics/SweptDynamicsWorld.h"

namespace engine {

namespace {

// How far (m) a swept shape goes into what it hit: enough for the next step's
// contacts to report the hit, little enough that pushing it out adds no bounce.
constexpr btScalar kDepth = 0.01f;

// Static scenery only: a moving or kinematic body is met by the contacts, and
// a surface the shape slides along or leaves never stops it.
struct FirstStaticHit : btCollisionWorld::ClosestConvexResultCallback {
    FirstStaticHit(const btRigidBody& self, const btVector3& from, const btVector3& to, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from), allowed_(allowedPenetration) {
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &self_ || !other->isStaticObject() || !other->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Touching at the start of the move, or going in no deeper than the contacts can take: theirs.
        if (result.m_hitFraction <= 0 || normal.dot(motion_) >= -allowed_) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btRigidBody& self_;
    btVector3 motion_;
    btScalar allowed_;
};

}  // namespace

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        btTransform predicted;
        body.predictIntegratedTransform(timeStep, predicted);
        const btScalar threshold = body.getCcdMotionThreshold();
        const btScalar motion2 = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        if (threshold > 0 && motion2 > threshold * threshold) {
            const btScalar fraction = FreeFraction(body, predicted);
            if (fraction < 1) body.predictIntegratedTransform(timeStep * fraction, predicted);
        }
        body.proceedToTransform(predicted);
    }
}

btScalar SweptDynamicsWorld::FreeFraction(btRigidBody& body, const btTransform& predicted) {
    const btCollisionShape* shape = body.getCollisionShape();
    const btTransform& from = body.getWorldTransform();
    btScalar fraction = 1;
    auto sweep = [&](const btCollisionShape& part, const btTransform& local) {
        if (!part.isConvex()) return;
        const btTransform start = from * local, end = predicted * local;
        const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
        FirstStaticHit hit(body, start.getOrigin(), end.getOrigin(), allowed);
        convexSweepTest(static_cast<const btConvexShape*>(&part), start, end, hit);
        if (!hit.hasHit()) return;
        // Just into the surface, so that the next step's contacts report the hit at the speed it came with.
        const btScalar approach = -hit.m_hitNormalWorld.dot(end.getOrigin() - start.getOrigin());
        fraction = btMin(fraction, hit.m_closestHitFraction + kDepth / approach);
    };
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int k = 0; k < compound->getNumChildShapes(); ++k) {
            sweep(*compound->getChildShape(k), compound->getChildTransform(k));
        }
    } else {
        sweep(*shape, btTransform::getIdentity());
    }
    return fraction;
}

}  // namespace engine
