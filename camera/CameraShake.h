#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class DrivingCamera;
class Rigidbody;
}  // namespace engine

// A short shake of a driving or crash camera on a hard hit of the car the
// driving camera follows: when that car's velocity changes by more than
// jolt m/s in one physics step, every camera with a CameraShake wobbles for
// duration real seconds, up to amplitude metres (at four times jolt),
// fading out. The hit is seen by whichever of them is awake at the time, so
// a crash camera that takes over at the impact shakes with it. The wobble
// moves the camera sideways and up and down only, never along z where the
// slide cameras arrive, is undone before anything else moves the camera,
// and comes from the clock, never from the game's random source: the same
// seed plays the same round.
class CameraShake : public engine::Component {
public:
    float jolt = 6.0f;        // m/s of velocity changed in one physics step that makes a hard hit
    float amplitude = 0.3f;   // metres of wobble at the hardest hit
    float duration = 0.45f;   // real seconds the wobble lasts
    float frequency = 9.0f;   // wobbles a real second

    // The wobble (metres, world x and y) of every camera at that many real
    // seconds after a hit of that strength (0..1); zero once it is over.
    glm::vec3 WobbleAt(float sinceHit, float strength) const;

    void FixedUpdate() override;  // watches the followed car
    void Update() override;       // takes the last frame's wobble off again
    void LateUpdate() override;   // puts this frame's on
    void OnDisable() override;

private:
    // The rigid body of the car the scene's driving camera follows, or nullptr.
    engine::Rigidbody* FollowedBody();
    void TakeOff();

    engine::Ref<engine::DrivingCamera> drive_;

    glm::vec3 base_{0.0f};      // where the camera stood before the last LateUpdate's wobble
    glm::vec3 shakenAt_{0.0f};  // where the wobble left it
    bool shaken_ = false;
};
