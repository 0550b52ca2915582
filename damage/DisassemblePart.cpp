/*
 * Moves a car part between attached, swaying and fallen, and changes its hinge, rigid body,
 * collider, layer and parent to match. Start records the pose on the car, on which every later
 * return depends, and a short wait then lets the hinge be built. Steps from the manager and breaks
 * reported by physics meet in JointBroken, while parts without a hinge go through DropOff. Both
 * ways detach the part and start the timer that hides it. Repair undoes this and must leave state,
 * hinge and body in agreement.
 */
#include "damage/DisassemblePart.h"

#include "damage/DisassembleManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarChassis.h"

REGISTER_COMPONENT(DisassemblePart) {
    // Disassemble is overloaded, so the cast picks the version without arguments for calls by
    // name.
    type.Field("useJoint", &DisassemblePart::useJoint)
        .Field("Anchor", &DisassemblePart::Anchor)
        .Field("Axis", &DisassemblePart::Axis)
        .Field("MinLimit", &DisassemblePart::MinLimit)
        .Field("MaxLimit", &DisassemblePart::MaxLimit)
        .Field("BreakForce", &DisassemblePart::BreakForce)
        .Field("useColliderOnSway", &DisassemblePart::useColliderOnSway)
        .Method("Disassemble", static_cast<void (DisassemblePart::*)()>(&DisassemblePart::Disassemble))
        .Method("Repair", &DisassemblePart::Repair);
}

namespace {
constexpr float kSwayBounciness = 0.5f;
constexpr float kSwayBounceMinVelocity = 0.5f;
constexpr double kJointDelay = 0.15;  // real seconds after the scene starts: the chassis joint body exists by then
constexpr double kLyingTime = 10.0;   // game seconds a fallen part lies in the scene

const char* StateName(DisassemblePart::State state) {
    for (const auto& [name, value] : engine::EnumNames<DisassemblePart::State>::values) {
        if (value == state) return name;
    }
    return "?";
}
}  // namespace

void DisassemblePart::Awake() {
    // Looked up while the part is still under the car; once it has fallen it has no parent to
    // search.
    _disassembleManager = gameObject().GetComponentInParent<::DisassembleManager>();
    currState = State::assembled;
}

void DisassemblePart::Start() {
    engine::Transform* parent = transform().parent();
    CarPartsParent = parent ? &parent->object() : nullptr;
    // Taken before the part can move, since PutBack restores exactly this pose.
    origPosition = transform().localPosition();
    origRotation = transform().localRotation();
    _collider = GetComponent<engine::Collider>();
    if (!_collider) _collider = gameObject().AddComponent<engine::BoxCollider>();
    _collider->SetEnabled(false);
    StartSequence(StartJoint());
}

engine::Sequence DisassemblePart::StartJoint() {
    co_await engine::WaitRealSeconds(kJointDelay);
    AddHingeJoint();
}

// Runs after the start delay and again when a fallen part is repaired, so it reuses a rigid body
// if one is left. A part without useJoint gets neither body nor hinge here and simply follows its
// parent.
void DisassemblePart::AddHingeJoint() {
    if (!useJoint) return;
    // Without a chassis joint body the part hangs from the car's own body: held to the world it would stay behind.
    engine::Rigidbody* carBody = CarPartsParent ? CarPartsParent->GetComponentInParent<engine::Rigidbody>() : nullptr;
    engine::CarChassis* chassis = _disassembleManager ? _disassembleManager->Chassis() : nullptr;
    engine::Rigidbody* jointBody = chassis && chassis->chassisJointBody() ? chassis->chassisJointBody() : carBody;
    // The body first: a hinge adds one only once its object is active, and a car may wait switched off.
    rb = GetComponent<engine::Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<engine::Rigidbody>();
    rb->SetMass(kMass);
    engine::HingeJoint* hinge = gameObject().AddComponent<engine::HingeJoint>();
    hinge->connectedBody = jointBody;
    hinge->anchor = Anchor;
    hinge->axis = Axis;
    hj = hinge;
    // hj has to be set by now, because LockHinge does nothing without it.
    LockHinge();
    hinge->connectedMassScale = 0.0f;
    StartSequence(FixInterpolation());
}

engine::Sequence DisassemblePart::FixInterpolation() {
    // A body that appears on a moving car would show a blend with a pose it never had.
    engine::Ref<engine::Rigidbody> body = rb;
    body->SetInterpolate(false);
    co_await engine::NextPhysicsStep();
    // The part may have lost its body during the wait, so the reference is tested again.
    if (body) body->SetInterpolate(true);
}

void DisassemblePart::LockHinge() {
    if (!hj) return;
    hj->useLimits = true;
    // With both limits at zero the hinge cannot turn, and the infinite break force keeps it from
    // breaking until OpenHinge sets a finite one.
    hj->limits = engine::JointLimits{0.0f, 0.0f, 0.0f, 0.0f};
    hj->breakForce = std::numeric_limits<float>::infinity();
}

void DisassemblePart::LetSway() {
    // Set before the branch below, because DropOff replaces it with disassembled for a part
    // without a hinge.
    currState = State::sway;
    SetChildrenActive(false);
    if (useJoint) OpenHinge();
    else DropOff();
}

// Changes the existing hinge in place. With MinLimit 0 and MaxLimit 60 the part can swing through
// 60 degrees and bounces at either end.
void DisassemblePart::OpenHinge() {
    if (useColliderOnSway && _collider) _collider->SetEnabled(true);
    if (!hj) return;
    hj->limits.min = MinLimit;
    hj->limits.max = MaxLimit;
    hj->limits.bounciness = kSwayBounciness;
    hj->limits.bounceMinVelocity = kSwayBounceMinVelocity;
    hj->breakForce = BreakForce;
}

void DisassemblePart::DropOff() {
    currState = State::disassembled;
    // A body may already be there from an earlier call; adding one only when it is missing keeps
    // the part at a single body.
    if (!rb) rb = gameObject().AddComponent<engine::Rigidbody>();
    rb->SetMass(kMass);
    if (_collider) _collider->SetEnabled(true);
    transform().SetParent(nullptr);
    HideLater();
}

void DisassemblePart::HideLater() {
    // Only one timer may run: a second call restarts the full wait, where two timers would hide
    // the part at the earlier time.
    if (hide_) StopSequence(hide_);
    hide_ = StartSequence(SetPartAtOriginalPosition());
}

// One call makes at most one step, and a fallen part stays as it is. With a hinge, the first call
// gives sway and the second disassembled; without one, the first call already gives disassembled.
void DisassemblePart::Disassemble() {
    switch (currState) {
        case State::sway:
            DestroyHinge();
            JointBroken();
            break;
        case State::assembled:
            LetSway();
            break;
        case State::disassembled:
            break;
    }
    LogState();
}

void DisassemblePart::Disassemble(State state) {
    switch (state) {
        case State::disassembled:
            if (currState == State::disassembled) return;
            // An attached part passes through sway first. Without a hinge this step already drops
            // it, and the DropOff below then finds its body in place and only restarts the timer.
            if (currState == State::assembled) Disassemble(State::sway);
            currState = State::disassembled;
            SetChildrenActive(false);
            if (useJoint) {
                OpenHinge();
                DestroyHinge();
                JointBroken();
            } else {
                DropOff();
            }
            break;
        case State::sway:
            if (currState == State::sway) return;
            LetSway();
            break;
        case State::assembled:
            break;
    }
    LogState();
}

void DisassemblePart::OnJointBreak(float) {
    hj = nullptr;  // the engine destroys the broken hinge
    JointBroken();
}

// Shared by a hinge broken by force and one removed by a step, so both end in the same state.
// Unlike DropOff, it also moves the part to the loose layer.
void DisassemblePart::JointBroken() {
    engine::Log::Line("[DisassemblePart] " + gameObject().name + " OnJointBreak()");
    currState = State::disassembled;
    gameObject().SetLayer(kLooseLayer);
    if (_collider) _collider->SetEnabled(true);
    transform().SetParent(nullptr);
    HideLater();
}

// The part goes back under its parent before it is switched off, so it is hidden on the car and
// not left in the scene. currState stays disassembled, which tells Repair to build a new hinge.
engine::Sequence DisassemblePart::SetPartAtOriginalPosition() {
    co_await engine::WaitSeconds(kLyingTime);
    PutBack();
    if (rb) engine::Object::Destroy(rb.get());
    rb = nullptr;
    gameObject().SetActive(false);
    hide_ = 0;
}

void DisassemblePart::PutBack() {
    transform().SetParent(CarPartsParent ? &CarPartsParent->transform() : nullptr);
    transform().SetLocalPosition(origPosition);
    transform().SetLocalRotation(origRotation);
}

void DisassemblePart::Repair() {
    // A hide timer left running would switch the repaired part off again.
    StopAllSequences();
    hide_ = 0;
    gameObject().SetLayer(kAttachedLayer);
    PutBack();
    if (_collider) _collider->SetEnabled(false);
    // A part whose timer has run out is inactive, and it must be active before AddHingeJoint
    // below.
    gameObject().SetActive(true);
    if (rb) {
        // It comes back at rest, whatever it was doing on the ground.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (useJoint) {
        // A swaying part still has its hinge, so closing the limits is enough; a fallen one has
        // lost it and needs a new one. An attached part needs neither.
        if (currState == State::sway) LockHinge();
        else if (currState == State::disassembled) AddHingeJoint();
    } else if (rb) {
        // Without a hinge, a body of its own would let the part move apart from the car.
        engine::Object::Destroy(rb.get());
        rb = nullptr;
    }
    SetChildrenActive(true);
    currState = State::assembled;
}

void DisassemblePart::DestroyHinge() {
    if (!hj) return;
    // Off at once: destruction waits for the end of the frame, and physics steps may come before it.
    hj->SetEnabled(false);
    engine::Object::Destroy(hj.get());
    hj = nullptr;
}

void DisassemblePart::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform().children()) child->object().SetActive(active);
}

void DisassemblePart::LogState() {
    engine::Log::Line("[DisassemblePart] " + gameObject().name + ".Disassemble() currentState = " + StateName(currState));
}
