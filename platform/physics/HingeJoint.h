#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/JointLimits.h"

namespace engine {

// Lets its body swing about axis through anchor, within limits when useLimits is set.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;  // read every physics step

    // Degrees from the rest angle, positive turning the body about axis by
    // the right-hand rule; 0 while the hinge does not hold.
    float angle() const;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
    void Refresh(btTypedConstraint& constraint) override;

private:
    const btTypedConstraint* limited_ = nullptr;  // the constraint the applied values belong to
    float appliedMin_ = 1.0f;
    float appliedMax_ = -1.0f;
    float appliedBounce_ = -1.0f;
};

}  // namespace engine
