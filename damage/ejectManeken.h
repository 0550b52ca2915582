#pragma once

#include "camera/CameraFollow.h"
#include "damage/Character.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {
class CarController;
}

class CarManeken;

// The crash-test modes' dummy throw, added to the player's car by the mode:
// the first hit of a "wall"-tagged object slows the game to 0.4, throws the
// dummy out 5 units further along world z, and hands the view to the follow
// camera and the slide camera. Later wall hits do nothing. Where those 5
// units would put the dummy inside a wall, it stops short of the wall.
class ejectManeken : public engine::Component {
public:
    static constexpr float kThrowShift = 5.0f;  // world units along z the dummy is thrown out ahead of its seat

    float force_mult = 0.5f;                 // launch speed per km/h of the car
    engine::Ref<engine::Object> driver;      // the seated dummy (from the car's CarManeken)
    engine::Ref<Character> ejectedDriver;    // the ragdoll (from the car's CarManeken)
    bool firstCollision = false;             // the dummy has been thrown out
    engine::Ref<CameraFollow> CamFol;        // the crash camera that watches the dummy; set by the mode

    void EjectDriver();

    // The throw shared with impactBehaviour, after its slow motion: the follow
    // camera takes over from an active driving camera, the ragdoll gets out 5
    // units further along world z and is launched, and the slide camera slides to it.
    static void ThrowWithCameras(const engine::CarController& car, CarManeken* seat, engine::Object* driver,
                                 Character* ragdoll, CameraFollow* camFol, float forceMult);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
