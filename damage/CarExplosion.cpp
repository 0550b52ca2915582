/*
 * Carries out a car's blast in one pass: Detonation first takes the car apart, then shows and
 * sounds the explosion, and last pushes the bodies around it. LoosenWheels has to come before
 * PushBodiesInReach, because it gives the wheel models the bodies and boxes that the push looks
 * for. The car's parts and wheels are found by searching up from this object, and either step is
 * skipped when that search finds nothing.
 */
#include "damage/CarExplosion.h"

#include <glm/vec3.hpp>

#include "damage/DisassembleManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(CarExplosion) {
    type.Field("explosionFX", &CarExplosion::explosionFX)
        .Field("collider2enable", &CarExplosion::collider2enable)
        .Method("Detonation", &CarExplosion::Detonation);
}

namespace {
// Lifts the point the blast pushes from below the centre, so that it throws upwards.
constexpr float kUpwardsModifier = 3.0f;
}  // namespace

// A body of exactly 1000 kg still gets the doubled rate: 1000 kg gives 400000 N, while 1001 kg
// gives 200200 N.
float CarExplosion::ForceFor(float mass) { return mass > 1000.0f ? mass * power : mass * power * 2.0f; }

void CarExplosion::Awake() {
    if (collider2enable) collider2enable->SetEnabled(false);
}

void CarExplosion::Detonation() {
    if (collider2enable) collider2enable->SetEnabled(true);
    if (auto* parts = gameObject().GetComponentInParent<DisassembleManager>()) parts->DisassembleEverything();
    LoosenWheels();
    if (explosionFX) explosionFX->SetActive(true);
    engine::SoundManager::PlayEffect(engine::Random::Range(0, 2) == 0 ? "Explosion1" : "Explosion2");
    PushBodiesInReach();
}

void CarExplosion::LoosenWheels() {
    auto* car = gameObject().GetComponentInParent<engine::CarController>();
    if (!car) return;
    for (engine::WheelCollider* wheel : car->wheels()) {
        if (wheel) wheel->gameObject().SetActive(false);
    }
    for (engine::Object* model : car->wheelModels()) {
        // A model that already has a Rigidbody is left alone, so a second Detonation doesn't add
        // another body and box to the same wheel.
        if (!model || model->GetComponent<engine::Rigidbody>()) continue;
        model->SetLayer(kLooseLayer);
        model->AddComponent<engine::Rigidbody>()->SetMass(kWheelMass);
        auto* box = model->AddComponent<engine::BoxCollider>();
        // The box wraps the wheel's tyre rather than a unit cube.
        if (auto* renderer = model->GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh()) {
            box->SetSize(renderer->mesh()->bounds().size());
            box->SetCenter(renderer->mesh()->bounds().center);
        }
    }
}

void CarExplosion::PushBodiesInReach() const {
    const glm::vec3 centre = transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius, engine::Physics::kAllLayers, true)) {
        // Only a body on the collider's own object counts; a collider without one is passed over.
        auto* body = collider->gameObject().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        body->AddExplosionForce(ForceFor(body->mass), centre, radius, kUpwardsModifier);
    }
}
