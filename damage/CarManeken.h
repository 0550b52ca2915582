#pragma once

#include "damage/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The crash-test dummy a car carries: the seated one that rides along and the
// ragdoll thrown out in a crash. When the scene starts it gives the car an
// EjectableManeken if it has none, so every wall hit throws the dummy out.
//
// A car may carry one CarManeken per dummy model, each on its seated model,
// with CarManekenLoad showing the chosen one: the car's dummy is then the
// CarManeken that is active when the scene starts (see Of).
class CarManeken : public engine::Component {
public:
    engine::Ref<engine::Object> Maneken;    // the seated dummy
    engine::Ref<Character> EjectManeken;    // the ragdoll: a child of the car, inactive until thrown out

    // The dummy of the car: the first active CarManeken on it or under it; null when it has none.
    static CarManeken* Of(const engine::Object& car);

    void Start() override;
};
