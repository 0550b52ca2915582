/*
 * Supplies Bullet's hinge constraint for the frames Joint works out and keeps its limits up to
 * date. Joint::Sync calls Refresh in each step in which the joint holds, so changed limits take
 * effect without a rebuild. The hinge turns about the z axis of both frames, where Joint::Anchor
 * puts the joint's axis.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(HingeJoint) {
    Joint::DescribeFields(type);
    type.Field("useLimits", &HingeJoint::useLimits).Field("limits", &HingeJoint::limits);
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
}

void HingeJoint::Refresh(btTypedConstraint& constraint) {
    // The cast holds because MakeConstraint creates nothing but hinge constraints.
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    float low = 1.0f, high = -1.0f, bounce = 0.0f;  // Bullet: low above high is a free swing
    if (useLimits) {
        // Limits given the wrong way round are put in order: 30 and -10 degrees become about
        // -0.175 and 0.524 radians. Left unsorted, they would mean a free swing to Bullet.
        low = glm::radians(std::min(limits.min, limits.max));
        high = glm::radians(std::max(limits.min, limits.max));
        // Bullet bounces at every speed; a slow swing stops at the limit instead.
        const btVector3 axisWorld = hinge.getRigidBodyA().getWorldTransform().getBasis() *
                                    hinge.getAFrame().getBasis().getColumn(2);
        const float swing = std::fabs((hinge.getRigidBodyA().getAngularVelocity() -
                                       hinge.getRigidBodyB().getAngularVelocity()).dot(axisWorld));
        bounce = swing >= limits.bounceMinVelocity ? limits.bounciness : 0.0f;
    }
    // The constraint is compared too, because a rebuilt one does not have the values set on its
    // predecessor.
    if (&constraint == limited_ && low == appliedMin_ && high == appliedMax_ && bounce == appliedBounce_) return;
    limited_ = &constraint;
    appliedMin_ = low;
    appliedMax_ = high;
    appliedBounce_ = bounce;
    // Bullet scales the bounce by the bias factor too: a full one keeps it whole.
    hinge.setLimit(low, high, 0.9f, bounce > 0.0f ? 1.0f : 0.3f, bounce);
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

}  // namespace engine
