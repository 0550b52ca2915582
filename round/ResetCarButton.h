#pragma once

#include "platform/core/Component.h"

// Sets the player's car back on its wheels where it stands.
class ResetCarButton : public engine::Component {
public:
    // The car controller's own reset, which acts only below 5 km/h on a car
    // that is not held; nothing in a scene without a chosen car.
    void ResetCar();
};
