#include "damage/CarControllerV3.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "damage/DisassembleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "state/GameConstants.h"

REGISTER_COMPONENT(CarControllerV3) {
    type.Inherit("CarController")
        .Field("DisassembleManager", &CarControllerV3::DisassembleManager)
        .Field("impactThreeshold", &CarControllerV3::impactThreeshold)
        .Field("impactInterval", &CarControllerV3::impactInterval)
        .Field("impactIntervalRandom", &CarControllerV3::impactIntervalRandom)
        .Field("impactMinSpeed", &CarControllerV3::impactMinSpeed);
}

namespace {
// A collision faster than this (m/s) counts as a strong impact.
constexpr float kStrongImpactSpeed = 4.0f;
constexpr float kComTolerance = 1e-4f;  // m
}  // namespace

void CarControllerV3::Awake() {
    CarController::Awake();
    DisassembleManager = GetComponent<::DisassembleManager>();
}

void CarControllerV3::OnEnable() {
    CarController::OnEnable();
    m_transform = &gameObject();
    m_rigidbody = GetComponent<engine::Rigidbody>();
}

bool CarControllerV3::IsOwnPiece(const engine::Object& object) const {
    if (object.transform().IsChildOf(transform())) return true;
    return std::any_of(ownPieces_.begin(), ownPieces_.end(),
                       [&](const engine::Ref<engine::Object>& piece) { return piece.get() == &object; });
}

void CarControllerV3::FixedUpdate() {
    // The car tag marks every collider of a car, its loose parts and dummy too;
    // they stay the car's own when they come off. The parts make their colliders
    // when they start, so the pieces are listed at the first step, while they all hang on.
    if (!ownPiecesTaken_) {
        ownPiecesTaken_ = true;
        for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            ownPieces_.push_back(&collider->gameObject());
        }
    }
    // The physics works the centre of mass out again whenever a collider of the
    // body comes or goes (a part hung on its hinge, a dented collider): the car
    // keeps the one it drives with.
    if (engine::Rigidbody* own = m_rigidbody.get(); own && glm::length(own->centerOfMass() - centerOfMass) > kComTolerance) {
        own->SetCenterOfMass(centerOfMass);
    }
    CarController::FixedUpdate();
}

void CarControllerV3::AfterPhysicsStep() {
    CarController::AfterPhysicsStep();
    HandleImpacts();
}

void CarControllerV3::OnCarCollision(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    const float relativeSpeed = glm::length(collision.relativeVelocity);
    if (relativeSpeed < minimumCollisionForce) return;
    if (relativeSpeed > kStrongImpactSpeed) m_lastStrongImpactTime = static_cast<float>(engine::Time::time());

    const engine::ContactPoint& first = collision.contacts.front();
    const engine::Transform* parent = transform().parent();
    const bool hitOwnParent = parent && first.thisCollider && &first.thisCollider->gameObject() == &parent->object();
    if (!crashSounds.empty() && !hitOwnParent) PlayCrashSound();

    // Cars carry the tag on the objects of their colliders (SetTagToAllChildrens), not on their body's root.
    engine::Object* struck = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (struck && struck->tag == GameConstants::WallCarsTag && !IsOwnPiece(*struck)) HitACar(*struck);

    if (!useDamage) return;
    SpawnContactParticles(first.point);
    // The vertical part of a hit (a landing, a kerb) is discounted.
    const glm::vec3 w = collision.relativeVelocity * (1.0f - std::abs(glm::dot(transform().up(), first.normal)));
    const float along = glm::length(w) > 0.0f ? std::abs(glm::dot(first.normal, glm::normalize(w))) : 0.0f;
    if (glm::length(w) * along >= minimumCollisionForce) {
        repaired = false;
        localVector = transform().InverseTransformDirection(w) * (damageMultiplier / 50.0f);
        if (DisassembleManager) {
            const bool withStatic = collision.gameObject && collision.gameObject->isStatic;
            DisassembleManager->DisassembleCar(localVector, withStatic);
        }
    }
    ProcessContacts(collision, true);
}

void CarControllerV3::HitACar(const engine::Object& car) {
    engine::Log::Line("COLLISION WITH TAG <CAR> obj: " + car.name);
    const auto& sounds = GameConstants::CarCrashSounds;
    engine::SoundManager::PlayEffect(sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))]);
    canControl = false;
    if (engine::AudioSource* beep = reversingSound.get()) {
        if (beep->isPlaying()) beep->Stop();
        beep->volume = 0.0f;
        beep->pitch = 0.0f;
    }
    KillEngine();
}

void CarControllerV3::OnCarCollisionStay(const engine::Collision& collision) { ProcessContacts(collision, false); }

void CarControllerV3::ProcessContacts(const engine::Collision& collision, bool forceImpact) {
    engine::Rigidbody* own = m_rigidbody.get();
    if (!own) return;
    const bool fastCollision =
        forceImpact && glm::dot(collision.relativeVelocity, collision.relativeVelocity) > impactMinSpeed * impactMinSpeed;
    glm::vec3 impactPosition(0.0f), impactVelocity(0.0f), scrapePosition(0.0f), scrapeVelocity(0.0f);
    int impacts = 0, scrapes = 0;
    for (const engine::ContactPoint& contact : collision.contacts) {
        glm::vec3 rel = own->GetPointVelocity(contact.point);
        const engine::Rigidbody* other = contact.otherCollider ? contact.otherCollider->attachedRigidbody() : nullptr;
        if (other) rel -= other->GetPointVelocity(contact.point);
        const float dv = glm::dot(rel, contact.normal);
        if (dv < -impactThreeshold || fastCollision) {
            impactPosition += contact.point;
            // The body is pushed in as hard as the contact came at it: a landing or a graze at speed dents by
            // how fast it came down or in, not by how fast it slid along.
            impactVelocity += glm::dot(collision.relativeVelocity, contact.normal) * contact.normal;
            ++impacts;
        } else if (dv < impactThreeshold) {
            scrapePosition += contact.point;
            scrapeVelocity += rel;
            ++scrapes;
        }
    }
    if (impacts > 0) {
        const float n = static_cast<float>(impacts);
        m_sumImpactCount += 1;
        m_sumImpactPosition += transform().InverseTransformPoint(impactPosition / n);
        m_sumImpactVelocity += transform().InverseTransformDirection(impactVelocity / n);
        m_sumImpactHardness += impacts;
    }
    if (scrapes > 0) {
        const float n = static_cast<float>(scrapes);
        AddScrape(transform().InverseTransformPoint(scrapePosition / n), transform().InverseTransformDirection(scrapeVelocity / n),
                  scrapes);
    }
}

void CarControllerV3::HandleImpacts() {
    const float now = static_cast<float>(engine::Time::time());
    if (now - m_lastImpactTime < impactInterval || m_sumImpactCount <= 0) return;
    m_sumImpactPosition /= static_cast<float>(m_sumImpactCount);
    m_sumImpactVelocity /= static_cast<float>(m_sumImpactCount);
    onImpact.Raise();
    m_sumImpactCount = 0;
    m_sumImpactPosition = glm::vec3(0.0f);
    m_sumImpactVelocity = glm::vec3(0.0f);
    m_sumImpactHardness = 0;
    m_lastImpactTime = now + impactInterval * engine::Random::Range(-impactIntervalRandom, impactIntervalRandom);
}

void CarControllerV3::OnRepair() {
    if (DisassembleManager) DisassembleManager->Repair();
}
