/*
 * Builds the pieces in advance, hidden, and swaps them for the whole on the first hard enough hit.
 * Generate cuts the BoxCollider's box into child objects of an inactive holder, and pieces_ keeps
 * that holder. OnCollisionEnter or an outside caller then reaches Break, which shows the holder,
 * throws the pieces near the hit, starts the sound and deactivates the whole. Everything after
 * Generate depends on pieces_: while it is null, OnEnable sets no threshold and Break does
 * nothing.
 */
#include "platform/fracture/PrefracturedGeometry.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/InputLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/fracture/LoosePieces.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

float PrefracturedGeometry::soundVolume = 1.0f;

REGISTER_COMPONENT(PrefracturedGeometry) {
    type.Field("pattern", &PrefracturedGeometry::pattern)
        .Field("pieceCount", &PrefracturedGeometry::pieceCount, 1, InputLimits::kFracturePieces)
        .Field("breakSpeed", &PrefracturedGeometry::breakSpeed)
        .Field("piecesMass", &PrefracturedGeometry::piecesMass)
        .Field("speedKept", &PrefracturedGeometry::speedKept)
        .Field("seed", &PrefracturedGeometry::seed)
        .Field("piecesParent", &PrefracturedGeometry::piecesParent);
}

void PrefracturedGeometry::Awake() { Generate(); }

// The whole lets through what breaks it, so that the contact takes none of the body's speed or spin.
void PrefracturedGeometry::OnEnable() {
    if (auto* whole = GetComponent<BoxCollider>(); whole && pieces_) whole->givesWayAt = breakSpeed;
}

// Clears the threshold whether or not pieces exist, so a disabled component leaves a collider that
// no longer gives way.
void PrefracturedGeometry::OnDisable() {
    if (auto* whole = GetComponent<BoxCollider>()) whole->givesWayAt = 0.0f;
}

void PrefracturedGeometry::Generate() {
    const auto* whole = GetComponent<BoxCollider>();
    if (!whole) {
        Log::Line("[PrefracturedGeometry] " + gameObject().name + ": no BoxCollider to cut into pieces");
        return;
    }
    const auto* renderer = GetComponent<MeshRenderer>();
    // Without a MeshRenderer on the whole the pieces are drawn with the material named "Default".
    const std::shared_ptr<Material> material = renderer ? renderer->sharedMaterial : Material::Get("Default");

    // The holder gets the same parent and the same local position, rotation and scale as the
    // whole, so coordinates in the box's space can be used unchanged as local positions of the
    // pieces.
    Object* holder = Object::Create(gameObject().name + " pieces", transform().parent());
    // Deactivated before anything is added, so the pieces are assembled under an inactive parent
    // and stay out of play until Break.
    holder->SetActive(false);
    holder->tag = gameObject().tag;
    holder->SetLayer(gameObject().layer());
    holder->transform().SetLocalPosition(transform().localPosition());
    holder->transform().SetLocalRotation(transform().localRotation());
    holder->transform().SetLocalScale(transform().localScale());
    holder->AddComponent<LoosePieces>();
    pieces_ = holder;

    const std::vector<FracturePiece> cut =
        FractureCutter::Cut(pattern, whole->size, pieceCount, static_cast<uint32_t>(seed));
    // Summed before the loop because each piece's mass is its share of the total.
    float totalVolume = 0.0f;
    for (const FracturePiece& piece : cut) totalVolume += piece.volume;
    for (size_t i = 0; i < cut.size(); ++i) {
        const FracturePiece& piece = cut[i];
        Object* o = Object::Create(gameObject().name + " piece " + std::to_string(i), &holder->transform());
        o->tag = gameObject().tag;
        o->SetLayer(gameObject().layer());
        // The cutter works around the origin, so the collider's own offset is added: with center
        // (0, 1.5, 0), a piece at (1, 0.5, 0) goes to (1, 2, 0).
        o->transform().SetLocalPosition(whole->center + piece.center);
        auto* drawn = o->AddComponent<MeshRenderer>();
        drawn->sharedMesh = piece.mesh;
        drawn->sharedMaterial = material;
        if (piece.boxSize != glm::vec3(0.0f)) {
            o->AddComponent<BoxCollider>()->size = piece.boxSize;
        } else {
            o->AddComponent<MeshCollider>()->SetMesh({piece.mesh->positions(), piece.mesh->triangles()});
        }
        // With piecesMass 300, a piece holding 0.05 of the volume weighs 15 kg. The 0.01 kg
        // minimum keeps the mass positive for tiny splinters or a zero piecesMass.
        o->AddComponent<Rigidbody>()->mass = std::max(piecesMass * piece.volume / totalVolume, 0.01f);
    }
}

void PrefracturedGeometry::OnCollisionEnter(const Collision& collision) {
    if (broken_ || !collision.rigidbody) return;
    if (glm::length(collision.relativeVelocity) < breakSpeed) return;
    const glm::vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const auto* ownBody = GetComponent<Rigidbody>();
    // Read before Break deactivates this object. A whole without a Rigidbody counts as standing
    // still.
    const glm::vec3 ownVelocity = ownBody ? ownBody->velocity() : glm::vec3(0.0f);
    Break(point, collision.relativeVelocity);
    // Break leaves broken_ false when there are no pieces; the hitting body then keeps its
    // velocity.
    if (!broken_) return;
    // The body came through unhindered; breaking the wall costs it the rest of its speed.
    collision.rigidbody->SetVelocity(ownVelocity + collision.relativeVelocity * std::clamp(speedKept, 0.0f, 1.0f));
}

void PrefracturedGeometry::Break(const glm::vec3& point, const glm::vec3& velocity) {
    if (broken_ || !pieces_) return;
    // Set before the steps below, so a call to Break made while they run returns at once.
    broken_ = true;
    Object* holder = pieces_.get();
    if (piecesParent) holder->transform().SetParent(&piecesParent->transform(), true);
    holder->SetActive(true);
    ThrowPieces(point, velocity);
    PlayFractureSound();
    gameObject().SetActive(false);
}

void PrefracturedGeometry::ThrowPieces(const glm::vec3& point, const glm::vec3& velocity) {
    const auto* whole = GetComponent<BoxCollider>();
    const glm::vec3 extent = whole->size * transform().lossyScale();
    // Pieces within half the wall's larger side of the hit go with the body; the rest fall where they stand.
    const float reach = 0.5f * std::max(extent.x, extent.y);
    const float speed = glm::length(velocity);
    for (Rigidbody* body : pieces_->GetComponentsInChildren<Rigidbody>()) {
        // Falls in a straight line from 1 at the hit to 0 at reach. A wall 4 by 3 m has reach 2,
        // so a piece 0.5 m from the hit gets 0.75.
        const float near = 1.0f - glm::distance(point, body->transform().position()) / reach;
        if (near <= 0.0f) continue;
        // At 10 m/s and near 0.75 the piece flies along at 6 to 9 m/s, plus 1.5 m/s in a random
        // direction.
        body->SetVelocity(velocity * near * Random::Range(0.8f, 1.2f) + Random::OnUnitSphere() * (0.2f * speed * near));
        body->SetAngularVelocity(Random::OnUnitSphere() * (8.0f * near));
    }
}

void PrefracturedGeometry::PlayFractureSound() {
    const auto* source = GetComponent<AudioSource>();
    if (!source || source->clip.empty()) return;
    // The sound needs its own object because Break deactivates this one right after.
    Object* holder = Object::Create(gameObject().name + " fracture sound");
    holder->transform().SetPosition(transform().position());
    // Filled in completely before it is attached, so the component already has its clip and
    // settings when it joins the object.
    auto sound = std::make_unique<AudioSource>();
    sound->clip = source->clip;
    sound->pitch = source->pitch;
    sound->spatialBlend = source->spatialBlend;
    sound->minDistance = source->minDistance;
    sound->maxDistance = source->maxDistance;
    sound->loop = false;
    sound->playOnAwake = true;
    sound->volume = soundVolume;
    holder->AddComponent(std::move(sound));
    const AudioClip* clip = SoundLibrary::Get(source->clip);
    // Pitch stretches or shortens playback: a 2 s clip at pitch 0.5 takes 4 s. The 0.05 minimum
    // keeps the divisor positive; a clip that can't be found counts as 0 s.
    const float seconds = clip ? clip->length() / std::max(source->pitch, 0.05f) : 0.0f;
    StartSequence(RemoveWhenDone(holder, seconds + 0.1f));
}

Sequence PrefracturedGeometry::RemoveWhenDone(Ref<Object> sound, float seconds) {
    co_await WaitRealSeconds(seconds);
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (sound) Object::Destroy(sound.get());
}

}  // namespace engine
