/*
 * Answers ray and sphere queries through Bullet callbacks and passes layer changes on to the
 * physics world. Both queries check their arguments, flush pending shape work, let Wanted choose
 * the candidates and turn the Bullet object and child index they get back into a Collider. A layer
 * change goes into the matrix first and is then pushed to the objects already registered.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Rays and spheres reach no further than this, metres.
constexpr float kFarthest = 10000.0f;

// Triggers are told by their missing contact response. The group is matched as a bit set: layer 3
// has group 8, which passes a mask of 0xC. The cast to unsigned keeps layer 31 usable, whose bit
// makes the int negative.
bool Wanted(const btCollisionObject& o, uint32_t layerMask, bool hitTriggers) {
    if (o.getUserIndex() == PhysicsWorld::kStandObject) return false;
    if (!hitTriggers && !o.hasContactResponse()) return false;
    const auto group = static_cast<uint32_t>(o.getBroadphaseHandle()->m_collisionFilterGroup);
    return (group & layerMask) != 0;
}

struct NearestHit : btCollisionWorld::RayResultCallback {
    NearestHit(uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet drops hits beyond m_closestHitFraction, so lowering it here lets each later call
        // overwrite the previous hit without comparing distances.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A compound reports the child it hit as the "triangle".
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Some shapes give the normal in the object's own frame; rotating by its basis brings it
        // to world space.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    uint32_t layerMask;
    bool hitTriggers;
    int child = -1;
    btVector3 normal{0, 0, 0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // A positive distance is a gap: the shapes are near each other but do not overlap.
        if (point.getDistance() > 0.0f) return 0;
        // The probe sphere is one of the two; the other is what it reaches.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject& hit = *(probeFirst ? wrap1 : wrap0)->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderAt(hit, probeFirst ? index1 : index0);
        // One collider can yield several contact points, so it is listed only the first time.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    uint32_t layerMask;
    bool hitTriggers;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;
};

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN. An infinite maxDistance passes and is cut to
    // kFarthest below. On every false return hit is left untouched.
    if (!(length > 1e-9f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
    PhysicsWorld& physics = PhysicsWorld::Get();
    // A collider enabled since the last step is only marked dirty; the flush gives it its place in
    // Bullet before the ray is cast.
    physics.Flush();
    const float reach = std::min(maxDistance, kFarthest);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * reach);
    NearestHit result(layerMask, hitTriggers);
    physics.bullet().rayTest(from, to, result);
    if (!result.hasHit()) return false;
    Collider* c = PhysicsWorld::ColliderAt(*result.m_collisionObject, result.child);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // The fraction is relative to the shortened ray: 0.25 with maxDistance 200 is 50 m, with an
    // infinite maxDistance 2500 m.
    hit.distance = result.m_closestHitFraction * reach;
    hit.point = origin + direction / length * hit.distance;
    hit.normal = glm::normalize(ToGlm(result.normal));
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) return {};
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Flush();
    btSphereShape sphere(std::min(radius, kFarthest));
    // The probe is never added to the world; contactTest only compares it with what is there, so
    // it can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps result(layerMask, hitTriggers);
    result.probe = &probe;
    physics.bullet().contactTest(&probe, result);
    // Bullet reports contacts in an order of its own; sorting by serial_, which grows with each
    // registration, makes the result repeatable.
    std::sort(result.found.begin(), result.found.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    return result.found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.layers().SetIgnore(layerA, layerB, ignore);
    physics.RefreshFilters();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().layers().Ignores(layerA, layerB);
}

}  // namespace engine
