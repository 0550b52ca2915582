#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// Holds its body rigidly where it stands relative to the connected body.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace engine
