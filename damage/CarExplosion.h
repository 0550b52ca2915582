#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// The explosion of a car, on a child object of the car: it throws every
// detachable part off, turns the four wheels into loose bodies, shows the
// fireball with its smoke and fire, plays the blast and pushes every rigid
// body within the radius away.
class CarExplosion : public engine::Component {
public:
    static constexpr float radius = 15.0f;  // metres the blast reaches
    static constexpr float power = 200.0f;  // newtons per kilogram of the body pushed
    // Layer of the thrown wheels, the same as that of parts broken off their hinges.
    static constexpr int kLooseLayer = 15;
    static constexpr float kWheelMass = 50.0f;  // kg

    engine::Ref<engine::Object> explosionFX;        // the effect, inactive until the blast
    engine::Ref<engine::Collider> collider2enable;  // optional: off until the blast

    // Blows the car up. Each call pushes everything in reach again.
    void Detonation();
    // Newtons of push for a body of that mass: bodies over 1000 kg get half
    // as much per kilogram.
    static float ForceFor(float mass);

    void Awake() override;

private:
    void LoosenWheels();
    void PushBodiesInReach() const;
};
