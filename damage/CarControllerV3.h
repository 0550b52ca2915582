#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"

class DisassembleManager;

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

// The game's car controller: the package's car with the collision hook from
// which all car damage starts. A collision with a car tagged "car" cuts the
// engine and the control; a strong enough one becomes a collision vector in
// the car's axes (x right, y up, z forward; driving into a wall gives a
// negative z) for the part detachment; its contacts are collected as impacts
// and published through onImpact at most once per randomised interval, at
// the end of a physics step, for the body deformation.
class CarControllerV3 : public engine::CarController {
public:
    engine::Ref<::DisassembleManager> DisassembleManager;  // on the same object, found when created; may be none
    // Raised at the end of a physics step with the averaged impact; subscribers
    // read localImpactPosition and localImpactVelocity during the call only.
    engine::Event<> onImpact;
    float impactThreeshold = 0.6f;     // m/s of approach along the contact normal that makes a contact an impact
    float impactInterval = 0.2f;       // game seconds between two published impacts
    float impactIntervalRandom = 0.4f; // relative random spread of that interval
    float impactMinSpeed = 2.0f;       // m/s of relative speed at which a beginning collision's contacts are all impacts

    engine::Ref<engine::Object> m_transform;     // the car's own object, set when enabled
    engine::Ref<engine::Rigidbody> m_rigidbody;  // the car's rigid body, set when enabled
    int m_sumImpactCount = 0;                    // collisions collected since the last publication
    glm::vec3 m_sumImpactPosition{0.0f};         // car space, m; the mean while onImpact runs
    glm::vec3 m_sumImpactVelocity{0.0f};         // car axes, m/s; the mean while onImpact runs
    int m_sumImpactHardness = 0;                 // impact contacts collected
    float m_lastImpactTime = 0.0f;               // game seconds from which the next publication is allowed
    float m_lastStrongImpactTime = 0.0f;         // game seconds of the latest collision faster than 4 m/s

    // The averaged impact, valid while onImpact runs.
    const glm::vec3& localImpactPosition() const { return m_sumImpactPosition; }
    const glm::vec3& localImpactVelocity() const { return m_sumImpactVelocity; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void AfterPhysicsStep() override;

protected:
    void OnCarCollision(const engine::Collision& collision) override;
    void OnCarCollisionStay(const engine::Collision& collision) override;
    void OnRepair() override;

private:
    // The car ran into another car: a crash sound, and its engine and control go.
    void HitACar(const engine::Object& car);
    // One of the car's own pieces (a part that fell off, its thrown dummy): never another car.
    bool IsOwnPiece(const engine::Object& object) const;
    // Collects the collision's contacts: approaching ones as impacts, the rest as scraping.
    void ProcessContacts(const engine::Collision& collision, bool forceImpact);
    // Publishes the collected impact once the interval allows it.
    void HandleImpacts();

    std::vector<engine::Ref<engine::Object>> ownPieces_;  // every object with a collider on the car at its first step
    bool ownPiecesTaken_ = false;
};
