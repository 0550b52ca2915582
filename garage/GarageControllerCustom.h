#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {
class CarController;
}

// The customisation garage: of one car object per model, all inactive, it
// shows the one saved under "carName" (the first car when none matches) on
// its turntable, circled by the driving camera.
class GarageControllerCustom : public engine::Component {
public:
    static engine::Ref<GarageControllerCustom> Instance;

    std::vector<engine::Ref<engine::Object>> cars;  // one per model, named as the model's car
    engine::Ref<engine::Object> currCar;            // the chosen car, active
    std::string Car2Load;                           // kept for the scene files; nothing reads it

    // The car controller of the garage's car; nullptr outside the garage.
    static engine::CarController* CurrentCarController();
    // Starts the engine of the car on the turntable.
    void StartCarEngine();

    void Awake() override;
    void Start() override;

private:
    engine::Sequence CircleTheCar();
};
