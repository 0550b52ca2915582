#pragma once

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/scene/FieldCodec.h"

class DisassembleManager;

namespace engine {
class Collider;
class HingeJoint;
class Object;
class Rigidbody;
}  // namespace engine

// One body part of a car that comes loose in a crash (a bumper, a hood, a
// door). Attached it rides on the car with its collider off; the first step
// hangs it on a hinge from the chassis joint body to swing (sway), the next
// one, or a force that breaks the hinge, lets it fall (disassembled). A part
// without a hinge falls at the first step. A fallen part lies 10 game seconds
// in the scene, then is hidden at its place on the car until a repair.
class DisassemblePart : public engine::Component {
public:
    enum class State { disassembled = 0, assembled = 1, sway = 2 };

    static constexpr int kAttachedLayer = 8;
    static constexpr int kLooseLayer = 15;  // the layer of a part that broke off its hinge
    static constexpr float kMass = 50.0f;   // kg of the part while it has a rigid body

    engine::Ref<::DisassembleManager> _disassembleManager;  // among the parents, found when created
    engine::Ref<engine::Object> CarPartsParent;             // the part's parent on the car at start
    glm::vec3 origPosition{0.0f};                           // local position on the car at start
    glm::quat origRotation{1.0f, 0.0f, 0.0f, 0.0f};         // local rotation on the car at start
    engine::Ref<engine::Rigidbody> rb;                      // the part's rigid body while it has one
    engine::Ref<engine::Collider> _collider;                // found at start; a box is added when there is none
    bool useJoint = false;               // the part hangs on a hinge before it falls
    glm::vec3 Anchor{0.0f};              // hinge anchor in the part's local space, m
    glm::vec3 Axis{0.0f};                // hinge axis in the part's local space
    float MinLimit = 0.0f;               // degrees of swing while swaying
    float MaxLimit = 0.0f;
    float BreakForce = 50000.0f;         // newtons at which the swaying hinge breaks
    bool useColliderOnSway = false;      // the part collides while it swings
    engine::Ref<engine::HingeJoint> hj;  // the part's hinge while it has one
    State currState = State::assembled;

    // One step: assembled to sway (or straight to disassembled without a hinge), sway to disassembled.
    void Disassemble();
    // Straight to sway or to disassembled.
    void Disassemble(State state);
    // Back to assembled at its place on the car, from any state.
    void Repair();

    void Awake() override;
    void Start() override;
    // The physics engine broke the hinge.
    void OnJointBreak(float breakForce) override;

private:
    // The hinge broke or was taken away: the part is loose.
    void JointBroken();
    // Hangs loose (or falls off without a hinge); children hidden.
    void LetSway();
    // The hinge swings within MinLimit..MaxLimit and breaks at BreakForce.
    void OpenHinge();
    // Held rigid on the hinge.
    void LockHinge();
    void DestroyHinge();
    // Falls off without a hinge: a body of its own, collider on, off the car.
    void DropOff();
    // Hinged to the chassis joint body, held rigid.
    void AddHingeJoint();
    void SetChildrenActive(bool active);
    // Back under CarPartsParent at its original local pose.
    void PutBack();
    void HideLater();
    void LogState();
    engine::Sequence StartJoint();
    engine::Sequence FixInterpolation();
    // Hides the fallen part at its place on the car, 10 game seconds later.
    engine::Sequence SetPartAtOriginalPosition();

    engine::SequenceHandle hide_ = 0;
};

namespace engine {
template <>
struct EnumNames<DisassemblePart::State> {
    static constexpr std::pair<const char*, DisassemblePart::State> values[] = {
        {"disassembled", DisassemblePart::State::disassembled},
        {"assembled", DisassemblePart::State::assembled},
        {"sway", DisassemblePart::State::sway}};
};
}  // namespace engine
