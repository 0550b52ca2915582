#pragma once

#include "damage/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The crash-test dummy a car carries: the seated one that rides along and the
// ragdoll thrown out in a crash. When the scene starts it gives the car (the
// object with the car controller) an EjectableManeken if it has none, so every
// wall hit throws the dummy out.
//
// A car carries every dummy model and seats the chosen one:
//   Dummy            CarManekenLoad, Manekens: Dummy/<model> for every model in choice order
//   Dummy/<model>    the seated model; CarManeken, Maneken: Dummy/<model>, EjectManeken: Ragdolls/<model>
//   Ragdolls/<model> inactive; Character, hips: Ragdolls/<model>/Hips
// Only the chosen model's seat stays active, so its CarManeken is the car's (see Of)
// and the ragdoll thrown out is the model the player chose.
class CarManeken : public engine::Component {
public:
    engine::Ref<engine::Object> Maneken;    // the seated dummy
    engine::Ref<Character> EjectManeken;    // the ragdoll: a child of the car, inactive until thrown out

    // The dummy of the car: the first active CarManeken on it or under it; null when it has none.
    static CarManeken* Of(const engine::Object& car);

    void Start() override;
};
