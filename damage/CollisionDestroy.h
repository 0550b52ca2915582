#pragma once

#include <vector>

#include "damage/uniqueEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// A street prop that stands fixed until a body enters its trigger volume
// faster than minVelocityToDestroy; then its parts fall loose under physics,
// its one-time effects play and it disappears five game seconds later. A body
// fast enough to break it goes through its standing parts instead of being
// stopped by them before the volume has heard of it (at 200 km/h a car
// reaches the parts in the step in which it enters the volume).
// Once any prop has broken, every prop plays one of its sounds at every entry.
class CollisionDestroy : public engine::Component {
public:
    int i = 0;
    // Set by the first prop that breaks and never cleared while the program runs.
    static bool playNow;
    std::vector<engine::Ref<engine::Rigidbody>> streetComponent;  // every body of the prop, found at start
    int randomIndex = 0;                                          // the sound played last
    int minVelocityToDestroy = 0;                                 // m/s the entering body must exceed
    std::vector<uniqueEffects> effects;
    std::vector<engine::Ref<engine::AudioSource>> defaultAudioToPlay;
    std::vector<engine::Ref<engine::Object>> destroyObjects;      // removed when the prop breaks
    engine::Ref<engine::Collider> triggerComponent;               // the prop's trigger volume

    // Logs and plays a random one of defaultAudioToPlay; throws std::runtime_error
    // "Please add Audio Source..." when the list is empty or the entry is missing.
    void playAudio();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // m/s above minVelocityToDestroy from which the standing parts let a body
    // through: the volume reads the body's speed after the step, so what the
    // parts let through is surely fast enough to break the prop.
    static constexpr float kGiveWayMargin = 1.0f;

    // The standing parts let a body coming at them at speed (m/s; 0: none) through.
    void LetThrough(float speed);
    void DestroyProp();
    void PlayEffects();
    engine::Sequence DeactivateLater();
};
