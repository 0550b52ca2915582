/*
 * Supplies Bullet's fixed constraint for the frames Joint works out, and registers Joint's fields
 * alone because a rigid hold adds no settings.
 */
#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(FixedJoint) { Joint::DescribeFields(type); }

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine
