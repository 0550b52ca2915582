#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"
#include "round/FollowTarget.h"

// Every driving scene holds all the player's cars, each disabled under this
// container; it enables the one saved under "carName" (the first with none
// saved, see ChosenCar) and makes it the
// scene's current car, which every mode, trigger and button reaches through
// Instance. It aims the driving camera at the car, applies the car's saved
// customisation, and holds the car still for the countdown before a test.
class CarContainer : public engine::Component {
public:
    static engine::Ref<CarContainer> Instance;

    std::vector<engine::Ref<engine::Object>> cars;  // every car of the scene, named as in the garage
    engine::Ref<engine::Object> currCar;            // the enabled car; none until a name matches
    engine::Ref<engine::CarCustomizer> CE;          // the scene's customiser, if any
    engine::Ref<FollowTarget> _followTarget;        // optional follower set onto the car
    engine::Ref<engine::CarController> _currCarControllerV3;
    bool DisableCarHealth = false;                  // the car takes no hit points in this scene

    engine::CarController* GetCurrCarControllerV3() const { return _currCarControllerV3.get(); }
    // The player's car in the scene: the container's current one, or in a
    // scene whose mode picks the car itself, the active car under /Cars.
    static engine::Object* PlayerCar();
    // The car's own camera distance and height on the driving camera, in third person.
    void SetTPSCam();
    // Holds the car kinematic and releases it 3.3 s later.
    void StartCountDown();

    void Awake() override;
    void Start() override;

private:
    engine::Sequence W84FixUp();
    engine::Sequence AfterCountdown();
};
