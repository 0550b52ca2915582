#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The oncoming cars of the head-on car crash test, one of every model, each
// inactive with its AI driver switched off. At the start it wakes the one of
// the player's model (the name saved under "carName") and sets it to chase
// the player's car.
class BotCarContainer : public engine::Component {
public:
    static engine::Ref<BotCarContainer> Instance;

    std::vector<engine::Ref<engine::Object>> cars;  // named exactly as the player's cars
    engine::Ref<engine::Object> currCar;            // the oncoming car; none until a name matches

    void Awake() override;
    void Start() override;
};
