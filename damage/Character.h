#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
class CarController;
struct RaycastHit;
}

// The loose ragdoll dummy that a car carries hidden until it throws it out:
// a hips body with the limbs hung from it on joints. The cameras follow the hips.
// Once loose it tumbles as the physics throws it, but no limb stays under the ground.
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
    // which from now on lets it through. From then on each limb sweeps its
    // move along every physics step, so that no throw is fast enough to carry
    // it through the ground or a wall in one step.
    void GetOut(engine::Object* seated, engine::Object* driver);
    // How far the loose ragdoll may be moved along the unit direction for a
    // throw of distance metres: all of it when every limb lands clear of any
    // solid collider (its own car and the dummies aside), else only so far
    // that no limb comes nearer than kClearance to the first thing in its way:
    // a throw never places the dummy inside a wall. Call after GetOut.
    float PlaceAlong(const glm::vec3& direction, float distance) const;

    static constexpr float kClearance = 0.4f;  // m kept from what the ragdoll is moved toward
    static constexpr float kTumblePerKmh = 0.05f;  // rad/s of the throw's spin per km/h of the car
    static constexpr float kLimbReach = 0.15f;  // m round a limb's middle that must be clear where it lands
    // The ground's tag ("Plane"): a sheet with no thickness, out of which a
    // limb whose middle has gone under it is not pushed back but down.
    static constexpr const char* kGroundTag = "Plane";
    static constexpr float kGroundProbe = 100.0f;  // m above and below a limb within which the ground is looked for

    static constexpr float kSceneryGap = 0.02f;  // m off the scenery's face a limb taken back out of it stands

    // Once the ragdoll is loose: lifts back onto the ground every limb whose
    // middle went under it, and takes back out every limb whose middle went
    // into a wall or any other fixed scenery (a joint dragging a stopped limb
    // on after its body, a throw into a hall's face): to just off the face
    // where its move first met the scenery, no longer moving into it.
    void AfterPhysicsStep() override;

    // Gives the hips the velocity (the car's forward axis + (0, lift, 0)) x the
    // car's speed in km/h, taken as a number, x factor: the throw out of the
    // car. The limbs leave with the hips as one body, the whole dummy turning
    // head over heels at kTumblePerKmh x the car's speed.
    void Launch(const engine::CarController& car, float lift, float factor);

private:
    // Whether the collider is a part of the car that threw the dummy out.
    bool OwnCar(const engine::Collider& collider) const;
    // Whether some limb moved by offset would reach into a solid collider.
    bool LandsInside(const glm::vec3& offset) const;
    // Whether a ray's hit is no fixed scenery: a moving body, the ground or a part of its own car.
    bool NotScenery(const engine::RaycastHit& hit) const;
    // Where the limb's middle, moving from a clear place to at, first meets
    // fixed scenery, puts it just off that face (at too), no longer moving
    // into it; false when the way is clear.
    bool TakeOutOfScenery(engine::Rigidbody& limb, const glm::vec3& from, glm::vec3& at) const;
    // Whether the point lies in fixed scenery (the ground and its own car aside).
    bool InScenery(const glm::vec3& point) const;
    // Notes where every limb's middle stands clear of the scenery, taking
    // out of it any limb that reaches into it from the hips.
    void NoteClearPlaces();

    std::vector<glm::vec3> clear_;  // each limb's middle where it last stood clear of the scenery

    engine::Ref<engine::Object> car_;  // the car that threw it out, whose own parts never stop a move
};
