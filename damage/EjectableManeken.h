#pragma once

#include "damage/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// Throws the car's dummy out at every hit of a "wall"-tagged object, from
// wherever the ragdoll is and with the car's speed at that moment. Every car
// with a CarManeken gets one; the car's wreck throws the dummy out through
// EjectDriverWOFallDetection.
class EjectableManeken : public engine::Component {
public:
    float force_mult = 0.5f;                 // launch speed per km/h of the car
    engine::Ref<engine::Object> driver;      // the seated dummy (from the car's CarManeken)
    engine::Ref<Character> ejectedDriver;    // the ragdoll (from the car's CarManeken)

    // Hides the seated dummy and throws the ragdoll forwards and upwards; in a
    // driving level whose finish has a dummy camera, the view follows it there.
    void EjectDriver();
    // The wreck's throw: a low lift at a fixed factor, with the dummy's fall detection switched off.
    void EjectDriverWOFallDetection();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Throw(float lift, float factor);
    void FollowFromTheFinish();
};
