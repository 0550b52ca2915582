#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// The parked car at a driving level's finish: a heavy, driverless copy of the
// player's own car model, tagged "wall" so that what reacts to walls (the
// dummy's throw) treats it as one.
class finishCarContainer : public engine::Component {
public:
    static constexpr float kParkedCarMass = 10000.0f;  // kg per rigid body

    std::vector<engine::Ref<engine::Object>> cars;  // one per car model, named like it, inactive

    void Start() override;

private:
    engine::Sequence Park(engine::Ref<engine::Object> parked);
};
