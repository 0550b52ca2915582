/*
 * Holds a breakable prop fixed and sets it loose when a fast enough body enters. Start collects
 * the bodies into streetComponent, the list that LetThrough and DestroyProp later work through, so
 * it has to run before the first entry. OnTriggerEnter deals with the sound first, then the speed,
 * and passes a strong hit to DestroyProp, which frees the bodies, starts the timed hiding and
 * plays the effects. The playNow flag is shared by all props.
 */
#include "damage/CollisionDestroy.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

bool CollisionDestroy::playNow = false;

REGISTER_COMPONENT(CollisionDestroy) {
    type.Field("i", &CollisionDestroy::i)
        .Field("streetComponent", &CollisionDestroy::streetComponent)
        .Field("randomIndex", &CollisionDestroy::randomIndex)
        .Field("minVelocityToDestroy", &CollisionDestroy::minVelocityToDestroy)
        .Field("effects", &CollisionDestroy::effects)
        .Field("defaultAudioToPlay", &CollisionDestroy::defaultAudioToPlay)
        .Field("destroyObjects", &CollisionDestroy::destroyObjects)
        .Field("triggerComponent", &CollisionDestroy::triggerComponent)
        .Method("playAudio", &CollisionDestroy::playAudio);
}

// Inactive children are searched as well, so hidden parts are fixed and later freed too. Entries
// the scene put in streetComponent are dropped.
void CollisionDestroy::Start() {
    streetComponent.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        streetComponent.emplace_back(body);
    }
    for (i = 0; i < static_cast<int>(streetComponent.size()); ++i) {
        streetComponent[static_cast<size_t>(i)]->SetKinematic(true);
    }
    // With minVelocityToDestroy at 10 the parts give way from 11 m/s, while entering the volume
    // breaks the prop above 10.
    LetThrough(static_cast<float>(minVelocityToDestroy) + kGiveWayMargin);
}

void CollisionDestroy::LetThrough(float speed) {
    for (const engine::Ref<engine::Rigidbody>& body : streetComponent) {
        if (!body) continue;
        for (engine::Collider* part : body->gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            // The search also finds colliders of bodies nested deeper; each is set only through
            // the body it is attached to.
            if (part->attachedRigidbody() == body.get() && !part->isTrigger) part->givesWayAt = speed;
        }
    }
}

void CollisionDestroy::OnTriggerEnter(engine::Collider& other) {
    // The prop's own parts stand inside its volume from the start; only what comes from outside enters it.
    if (other.transform().IsChildOf(transform())) return;
    // Comes before the speed test, so once playNow is set even a slow touch sounds. A missing
    // sound ends the entry here, with the prop still whole.
    try {
        if (playNow) playAudio();
    } catch (const std::runtime_error& error) {
        // The scene lacks a sound: say so and leave this entry there.
        engine::Log::Line(error.what());
        return;
    }
    const engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    // At a threshold of 10 a body moving at exactly 10 m/s leaves the prop standing; the negated
    // form also turns away a NaN speed.
    if (!(glm::length(body->velocity()) > static_cast<float>(minVelocityToDestroy))) return;
    DestroyProp();
}

void CollisionDestroy::DestroyProp() {
    for (i = 0; i < static_cast<int>(streetComponent.size()); ++i) {
        if (engine::Rigidbody* body = streetComponent[static_cast<size_t>(i)]) body->SetKinematic(false);
    }
    LetThrough(0.0f);  // the loose pieces are met like anything else
    // Set after this entry's sound was decided, so the break that first sets it plays nothing from
    // defaultAudioToPlay.
    playNow = true;
    if (triggerComponent) triggerComponent->SetEnabled(false);
    StartSequence(DeactivateLater());
    PlayEffects();
    for (const engine::Ref<engine::Object>& doomed : destroyObjects) {
        if (doomed) engine::Object::Destroy(doomed.get());
    }
}

void CollisionDestroy::PlayEffects() {
    for (uniqueEffects& effect : effects) {
        if (effect.getPlayedStatus()) continue;
        // The loop takes effects by reference, so the mark stays in the list and a later call
        // skips this one.
        effect.setPlayedStatus(true);
        if (!effect.playEffect.empty() && effect.effectTransform) {
            const engine::Transform& at = effect.effectTransform->transform();
            engine::SceneBuilder::Instantiate(effect.playEffect, at.position(), at.rotation());
        }
        if (effect.playSound) {
            effect.playSound->volume = 0.5f;
            effect.playSound->Play();
        }
    }
}

engine::Sequence CollisionDestroy::DeactivateLater() {
    co_await engine::WaitSeconds(5.0);
    gameObject().SetActive(false);
}

void CollisionDestroy::playAudio() {
    engine::Log::Line(gameObject().name + " [CollisionDestroy].playAudio()");
    randomIndex = engine::Random::Range(0, static_cast<int>(defaultAudioToPlay.size()));
    if (defaultAudioToPlay.empty()) {
        throw std::runtime_error("Please add Audio Source: defaultAudioToPlay of " + gameObject().name + " is empty");
    }
    // An entry can be empty even when the list is not, hence the second check.
    engine::AudioSource* source = defaultAudioToPlay[static_cast<size_t>(randomIndex)];
    if (!source) {
        throw std::runtime_error("Please add Audio Source: defaultAudioToPlay[" + std::to_string(randomIndex) + "] of " +
                                 gameObject().name + " is missing");
    }
    source->playOnAwake = false;
    source->Play();
}
