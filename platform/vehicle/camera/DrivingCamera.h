#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/camera/CameraMode.h"

namespace engine {

class Object;
class Rigidbody;

// The camera rig that follows the player's car (or the walking player): put
// it on the object that carries the engine::Camera. It places its object in
// LateUpdate, after the car has moved, from the car's pose blended between
// physics steps (SetPlayerCar turns the body's interpolation on and the
// camera has the blend written before it reads it), so a fast car does not
// shake on screen.
//
// Third person: behind the car at `distance` and `height`, turning after the
// car's heading with a damped swing, looking a little ahead of the car as it
// speeds up and widening the view; it never sinks below the ground. The
// player may swing it round the car by dragging the mouse or a finger
// pressed anywhere but on the interface.
//
// Cinematic: the child object "CinematicCamera" (made in Awake when the rig
// has none, with an Animator for the game's "gamestart" trigger) holds the
// view; its local pose is read as an offset in the car's frame, so its
// animation moves the view around the car.
class DrivingCamera : public Component {
public:
    static constexpr const char* kCinematicChild = "CinematicCamera";

    Ref<Object> playerCar;  // the followed object; none: the camera stays where it is
    // The mode shown; a plain write takes effect at the next LateUpdate with a cut.
    CameraMode cameraMode = CameraMode::ThirdPerson;

    // --- Third person.
    float distance = 6.0f;         // m behind the target
    float height = 2.0f;           // m above the target
    float swingDamping = 4.0f;     // 1/s: how fast the view turns after the car's heading
    float lookAheadTime = 0.12f;   // s of the car's velocity the view looks ahead
    float maxLookAhead = 5.0f;     // m
    float fieldOfView = 60.0f;     // degrees at a standstill
    float speedFieldOfView = 12.0f;  // degrees added at fullFovSpeed
    float fullFovSpeed = 200.0f;   // km/h
    float groundClearance = 0.4f;  // m the camera keeps above the ground under it
    // On: dragging swings the view only while the pointer is held and it swings
    // back behind the car on release. Off: it stays where the drag left it.
    bool useOnlyWhenHeld = true;
    float dragDegreesPerPixel = 0.3f;

    // --- Other views.
    glm::vec3 hoodOffset{0.0f, 1.15f, 0.4f};  // m in the car's frame
    float topHeight = 16.0f;                  // m above the car, looking straight down
    float orbitDistance = 7.0f;               // m, garage orbit
    float orbitHeight = 1.8f;                 // m
    float orbitSpeed = 12.0f;                 // degrees per real second
    float viewBlend = 3.0f;                   // 1/s: how fast the customisation views glide to their place

    // Follows the object from now on, with the third-person distance and
    // height of its CarCameraConfig when it has one; nullptr stops following.
    void SetPlayerCar(Object* car);
    // Switches to a mode with a cut.
    void SetMode(CameraMode mode);
    // The next driving view: third person, hood, top, then third person again;
    // from any other mode it goes to third person.
    void ChangeCamera();
    // Puts the view back behind the car at once, with no swing or drag left.
    void ResetCamera();

    void Awake() override;
    void LateUpdate() override;

private:
    // Where the current mode wants the camera this frame; returns whether the
    // camera goes there at once (rigid views) rather than gliding.
    bool Aim(Transform& car, float dt, glm::vec3& position, glm::quat& rotation);
    void AimThirdPerson(Transform& car, float dt, glm::vec3& position, glm::quat& rotation);
    // The player's drag of the view: a pointer pressed off the interface swings it while it moves.
    void FollowDrag();
    glm::vec3 CarVelocity() const;
    // Lifts a camera position above the ground found under it (not the car itself).
    glm::vec3 AboveGround(const glm::vec3& position) const;
    void SetFieldOfView(float degrees);
    static float Heading(const Transform& t);  // degrees about y of the forward axis

    Ref<Rigidbody> body_;
    Ref<Object> cinematic_;
    CameraMode shownMode_ = CameraMode::ThirdPerson;
    bool cut_ = true;           // the next placement jumps instead of gliding
    float yaw_ = 0.0f;          // degrees: the third-person view's swung heading
    float dragYaw_ = 0.0f;      // degrees the player's drag adds
    int dragFinger_ = -1;       // the touch (0: the mouse) dragging the view; -1 none
    float orbitYaw_ = 0.0f;     // degrees: garage orbit
};

}  // namespace engine
