#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class CarEnterExit;
class DrivingCamera;
class Object;
struct RaycastHit;

// The walk-around garage's player: a third-person character standing on its
// object's origin (the feet) that walks forward and back with the "Vertical"
// axis and turns with "Horizontal" (keys, the gamepad's left stick, or the
// OnScreenStick, which holds those controls).
//
// It is a kinematic character moved by ray casts rather than a dynamic body:
// a rigid body here cannot lock its rotation, and a character pushed by the
// solver slides and tips; ray casts give exact, repeatable steps. Awake adds
// a CapsuleCollider and a kinematic Rigidbody when the object has none, so
// cars and ray casts meet it. It stops at walls, follows the ground up and
// down steps up to stepHeight, and falls where there is none.
//
// Its look ray starts rayHeight above the feet and runs along its forward
// axis up to maxDistance. Every frame it walks, the look test tells whether
// the ray meets a car it can get into (a CarEnterExit on the object met or
// above it); the enter/exit key, or GetIn bound to a button, gets into it.
class WalkingPlayer : public Component {
public:
    float walkSpeed = 2.5f;     // m/s at a full axis
    float turnSpeed = 150.0f;   // degrees per second at a full axis
    float radius = 0.35f;       // m, capsule
    float height = 1.8f;        // m, capsule
    float stepHeight = 0.4f;    // m it steps up or down while walking
    float fallSpeed = 6.0f;     // m/s with no ground under it
    float rayHeight = 1.2f;     // m above the feet where the look ray starts
    float maxDistance = 3.0f;   // m the look ray reaches
    bool canMove = true;        // off while a car's enter sequence leads it
    Ref<DrivingCamera> followCamera;  // follows the player from Start when set

    // The look test of a frame: the ray meets a car (with the object it met), or meets none.
    Event<Object&> lookedAtCar;
    Event<> lookedAway;
    // The player has asked the car to take it in (the car's root object, the one with its CarEnterExit).
    Event<Object&> gotIn;

    // What the look ray meets now, the player's own capsule aside; false when nothing within maxDistance.
    bool LookRay(RaycastHit& hit) const;
    // Gets into the car the look ray meets, if any, and tells gotIn.
    void GetIn();
    // Walks the player to the car (or any object) by itself, turning to it and
    // stopping once the look ray meets it; the player's own input waits till then.
    void WalkTo(Object& target);
    bool walkingTo() const { return walkTarget_.get() != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Walks, turns and keeps to the ground over dt game seconds; moving every
    // frame rather than every physics step keeps the walk smooth on screen.
    void Move(float dt);
    // The car whose CarEnterExit is on the object the look ray meets or above it; null when none.
    CarEnterExit* CarInSight(RaycastHit& hit) const;
    // Turn and walk (-1..1 each) that lead to walkTarget_; clears it on arrival.
    void Steer(float& turn, float& walk);
    // A ray cast that passes through the player's own colliders.
    bool CastPastSelf(glm::vec3 origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit) const;

    Ref<Object> walkTarget_;
};

}  // namespace engine
