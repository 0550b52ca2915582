#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
class CarController;
}

// The loose ragdoll dummy that a car carries hidden until it throws it out:
// a hips body with the limbs hung from it on joints. The cameras follow the hips.
class Character : public engine::Component {
public:
    // The ragdoll's bodies, and a car once it has thrown its dummy out: a pair
    // of layers that never collide (settings.json "/physics/ignoreLayerPairs"),
    // since the ragdoll is shown inside the car's body. Every other car, the
    // walls and the ground still stop the dummy.
    static constexpr int kRagdollLayer = 10;
    static constexpr int kThrowingCarLayer = 9;

    engine::Ref<engine::Rigidbody> hips;  // the body that is launched and followed

    // Hides the seated dummy and the driver (either may be null), then shows
    // this ragdoll loose in the scene where it sits, no longer under the car,
    // which from now on lets it through.
    void GetOut(engine::Object* seated, engine::Object* driver);
    // Gives the hips the velocity (the car's forward axis + (0, lift, 0)) x the
    // car's speed in km/h, taken as a number, x factor: the throw out of the
    // car. The other parts leave at the car's speed along its forward axis.
    void Launch(const engine::CarController& car, float lift, float factor);
};
