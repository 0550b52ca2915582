#pragma once

#include <glm/vec3.hpp>

#include "camera/CameraFollow.h"
#include "damage/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The wall crash test's dummy throw, added to the player's car by that test:
// the space key throws the dummy out at once, and so does the first hit of a
// "wall"-tagged object; either way the game slows to 0.4, the test hides its
// driving interface (onEject), and the crash cameras follow the dummy as in
// ejectManeken. The car's first trigger volume takes its speed, which the
// test keeps as its impact speed (onSpeedTaken).
class impactBehaviour : public engine::Component {
public:
    engine::Ref<engine::Object> driver;      // the seated dummy (from the car's CarManeken)
    engine::Ref<Character> ejectedDriver;    // the ragdoll (from the car's CarManeken)
    float force_mult = 0.5f;                 // launch speed per km/h of the car
    engine::Ref<engine::Object> impactCamPivot;  // set by the crash test; not used by the throw
    glm::vec3 wallPos{0.0f};                 // set by the crash test; not used by the throw
    engine::Ref<engine::Component> GameController;  // the crash test listening to this car, set by it
    bool firstCollision = false;             // a wall hit has thrown the dummy out
    engine::Ref<CameraFollow> CamFol;        // the crash camera that watches the dummy
    bool check = false;                      // the speed has been taken at a trigger volume
    // Raised by EjectDriver once the game is slowed and before the dummy leaves.
    engine::Event<> onEject;
    // Raised with the car's speed in km/h at its first trigger volume.
    engine::Event<float> onSpeedTaken;

    void EjectDriver();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
